#include "exchange/export_writer_kinds.h"

#include "exchange/html_escape.h"
#include "store/my_bookmark_item.h"
#include "system/text_helpers.h"

// The markup of the two web-page formats, which the template then takes in. Titles,
// addresses and notes are escaped: a "<" in a note must not start a tag in the page.

namespace {

QString LevelClass(int level)
{
    return QStringLiteral("level") + QString::number(qMin(level, 5));
}

class TWebPageWriter : public TExportWriter {
public:
    explicit TWebPageWriter(bool dynamic)
        : m_dynamic(dynamic)
    {
    }
    int Prologue(QString&) override { return 0; }
    void Header(QString& out, const TMyBookmarkItem& category, int level, int counter) override
    {
        const QString levelClass = LevelClass(level);
        if (!m_dynamic) {
            out += kCrLf + QLatin1String("<p></p><p class=\"") + levelClass + QLatin1String(" hd\">");
            AppendHtmlEscaped(out, category.Title);
            out += QLatin1String("</p>\r\n<p class=\"") + levelClass + QLatin1String("\"><br>\r\n");
            return;
        }
        const QString n = QString::number(counter);
        out += QLatin1String("<br><H3 id=\"folder") + n + QLatin1String("\" class=\"") + levelClass
            + QLatin1String(" hd\"><a name=\"Anchor") + n + QLatin1String("\"></a><a id=\"Handle") + n
            + QLatin1String("\" class=\"handle\" href=\"#Anchor") + n + QLatin1String("\" onClick=\"showHide(") + n
            + QLatin1String(")\">+</a> ");
        AppendHtmlEscaped(out, category.Title);
        out += QLatin1String("</H3><div id=\"Section") + n + QLatin1String("\" style=\"display: none\">\r\n<p class=\"")
            + levelClass + QLatin1String("\">\r\n");
    }
    void Bookmark(QString& out, const TMyBookmarkItem& bookmark, int, int) override
    {
        out += QLatin1String("<a href=\"");
        AppendHtmlEscaped(out, bookmark.URL);
        out += QLatin1String("\">");
        AppendHtmlEscaped(out, bookmark.Title);
        out += QLatin1String("</a><br>\r\n");
        if (!TrimBlanks(bookmark.Note).isEmpty()) {
            out += QLatin1String("<font style=\"6pt\">&nbsp;&nbsp;");
            AppendHtmlEscaped(out, bookmark.Note);
            out += QLatin1String("</font><br>\r\n");
        }
    }
    void Footer(QString& out, const TMyBookmarkItem&, int) override
    {
        out += m_dynamic ? QLatin1String("</p><p></p> \r\n</div> \r\n") : QLatin1String("</p> \r\n");
    }
    void Epilogue(QString&) override { }

private:
    bool m_dynamic;
};

} // namespace

std::unique_ptr<TExportWriter> MakeWebPageWriter(bool dynamic)
{
    return std::make_unique<TWebPageWriter>(dynamic);
}

#include "exchange/export_writer_kinds.h"

#include "exchange/html_escape.h"
#include "settings/product_info.h"
#include "store/my_bookmark_item.h"

// The data formats: plain text, the spreadsheet (comma-separated) and the program's XML.

namespace {

class TPlainTextWriter : public TExportWriter {
public:
    int Prologue(QString& out) override
    {
        out += ProductLineWithHomePage() + kCrLf + kCrLf;
        return 0;
    }
    void Header(QString& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += category.Title + kCrLf;
    }
    void Bookmark(QString& out, const TMyBookmarkItem& bookmark, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += bookmark.Title + kCrLf;
        AppendIndent(out, level, 4);
        out += bookmark.URL + kCrLf;
        AppendIndent(out, level, 8);
        out += bookmark.Note + kCrLf + kCrLf;
    }
    void Footer(QString&, const TMyBookmarkItem&, int) override { }
    void Epilogue(QString&) override { }
};

// A field in double quotes, inner quotes doubled.
void AppendQuoted(QString& out, const QString& value)
{
    out += QLatin1Char('"');
    if (value.contains(QLatin1Char('"')))
        out += QString(value).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        out += value;
    out += QLatin1Char('"');
}

// Quoted only when the field holds what would break the row.
void AppendPlainField(QString& out, const QString& value)
{
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    if (std::any_of(value.begin(), value.end(), [](QChar c) { return kSpecial.contains(c); }))
        AppendQuoted(out, value);
    else
        out += value;
}

class TSpreadsheetWriter : public TExportWriter {
public:
    explicit TSpreadsheetWriter(const TExportContext& context)
        : m_context(context)
    {
    }
    int Prologue(QString& out) override
    {
        AppendLines(out, {"Level,Title,URL,Notes,Keywords,Created,Modified,Visited,Login,Password,Rating,Visits,"
                          "SiteStatus",
                          ""});
        return 0;
    }
    void Header(QString& out, const TMyBookmarkItem& category, int level, int) override
    {
        out += QString::number(level) + QLatin1Char(',');
        AppendPlainField(out, category.Title);
        out += kCrLf;
    }
    void Bookmark(QString& out, const TMyBookmarkItem& b, int level, int) override
    {
        out += QString::number(level);
        for (const QString& value : {b.Title, b.URL, b.Note, b.Keywords, ExportDateTime(m_context, b.Created),
                                     ExportDateTime(m_context, b.Modified), ExportDateTime(m_context, b.Visited),
                                     b.Login, b.Password}) {
            out += QLatin1Char(',');
            AppendQuoted(out, value);
        }
        for (qint32 number : {b.Rating, b.Visits, b.SiteStatus})
            out += QLatin1Char(',') + QString::number(number);
        out += kCrLf;
    }
    void Footer(QString&, const TMyBookmarkItem&, int) override { }
    void Epilogue(QString&) override { }

private:
    const TExportContext& m_context;
};

class TXmlWriter : public TExportWriter {
public:
    explicit TXmlWriter(const TExportContext& context)
        : m_context(context)
    {
    }
    int Prologue(QString& out) override
    {
        AppendLines(out, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>"});
        out += QLatin1String("<!-- Exported from ") + QLatin1String(kProductLine) + QLatin1Char(' ')
            + m_context.Locale.toString(m_context.Now, QLocale::ShortFormat) + QLatin1String(" --> ") + kCrLf;
        AppendLines(out, {"<bookmarks>", ""});
        return 0;
    }
    void Header(QString& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += QLatin1String("<folder title=\"");
        AppendHtmlEscaped(out, category.Title, TEscapeSet::Xml);
        out += QLatin1String("\">\r\n\r\n");
    }
    void Bookmark(QString& out, const TMyBookmarkItem& b, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += QLatin1String("<bookmark title=\"");
        AppendHtmlEscaped(out, b.Title, TEscapeSet::Xml);
        out += QLatin1String("\">\r\n\r\n");
        const std::pair<const char*, QString> elements[] = {
            {"href", b.URL},
            {"notes", b.Note},
            {"keywords", b.Keywords},
            {"created", ExportDateTime(m_context, b.Created)},
            {"modified", ExportDateTime(m_context, b.Modified)},
            {"visited", ExportDateTime(m_context, b.Visited)},
            {"login", b.Login},
            {"password", b.Password},
            {"rating", QString::number(b.Rating)},
            {"visits", QString::number(b.Visits)},
            {"status", QString::number(b.SiteStatus)},
        };
        for (const auto& [tag, value] : elements)
            AppendXmlElement(out, level, tag, value);
        AppendIndent(out, level, 2);
        out += QLatin1String("</bookmark>\r\n\r\n");
    }
    void Footer(QString& out, const TMyBookmarkItem&, int level) override
    {
        AppendIndent(out, level);
        out += QLatin1String("</folder> \r\n");
    }
    void Epilogue(QString& out) override { AppendLines(out, {"</bookmarks>", ""}); }

private:
    const TExportContext& m_context;
};

} // namespace

std::unique_ptr<TExportWriter> MakePlainTextWriter()
{
    return std::make_unique<TPlainTextWriter>();
}

std::unique_ptr<TExportWriter> MakeSpreadsheetWriter(const TExportContext& context)
{
    return std::make_unique<TSpreadsheetWriter>(context);
}

std::unique_ptr<TExportWriter> MakeXmlWriter(const TExportContext& context)
{
    return std::make_unique<TXmlWriter>(context);
}

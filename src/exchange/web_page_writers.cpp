/*
 * Writes categories and bookmarks as HTML fragments, in a static form or one with collapsible
 * sections. Header leaves a paragraph open, and in the dynamic form a section around it too;
 * bookmarks are appended inside, and Footer closes what Header opened, so the two must be called
 * in pairs. The flag fixed at construction matters only to these two methods, as bookmarks look
 * the same in both forms.
 */
#include "exchange/export_writer_kinds.h"

#include "exchange/html_escape.h"
#include "platform/desktop_launcher.h"
#include "store/my_bookmark_item.h"
#include "system/text_helpers.h"

// The markup of the two web-page formats, which the template then takes in. Titles,
// addresses and notes are escaped: a "<" in a note must not start a tag in the page.

namespace {

QLatin1StringView LevelClass(int level)
{
    static const char* const kClasses[] = {"level0", "level1", "level2", "level3", "level4", "level5"};
    // Deeper levels share the last class: level 7 gives "level5", and a negative level gives
    // "level0".
    return QLatin1StringView(kClasses[qBound(0, level, 5)]);
}

class TWebPageWriter : public TExportWriter {
public:
    explicit TWebPageWriter(bool dynamic)
        : m_dynamic(dynamic)
    {
    }
    int Prologue(TExportText&) override { return 0; }
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int counter) override
    {
        const QLatin1StringView levelClass = LevelClass(level);
        // Appends its parts unescaped, so it is for fixed markup, class names and numbers; titles
        // go through Escaped.
        const auto add = [&out](std::initializer_list<QLatin1StringView> parts) {
            for (const QLatin1StringView part : parts)
                out += part;
        };
        if (!m_dynamic) {
            add({kCrLf, QLatin1StringView("<p></p><p class=\""), levelClass, QLatin1StringView(" hd\">")});
            out.Escaped(category.Title);
            add({QLatin1StringView("</p>\r\n<p class=\""), levelClass, QLatin1StringView("\"><br>\r\n")});
            return;
        }
        const QByteArray number = QByteArray::number(counter);
        // Only a view of `number`, which therefore has to live until the last add below.
        const QLatin1StringView n(number);
        // The counter ties the pieces together: with 3, the heading is "folder3", the link targets
        // "Anchor3" and calls showHide(3), and the hidden block is "Section3". Two categories with
        // the same counter would share these ids.
        add({QLatin1StringView("<br><H3 id=\"folder"), n, QLatin1StringView("\" class=\""), levelClass,
             QLatin1StringView(" hd\"><a name=\"Anchor"), n, QLatin1StringView("\"></a><a id=\"Handle"), n,
             QLatin1StringView("\" class=\"handle\" href=\"#Anchor"), n, QLatin1StringView("\" onClick=\"showHide("), n,
             QLatin1StringView(")\">+</a> ")});
        out.Escaped(category.Title);
        add({QLatin1StringView("</H3><div id=\"Section"), n, QLatin1StringView("\" style=\"display: none\">\r\n<p class=\""),
             levelClass, QLatin1StringView("\">\r\n")});
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int, int) override
    {
        // The page is meant to be opened in a browser: an address the program itself would
        // not open (a script, inline data) is shown, never made a link.
        if (IsSafeAddress(bookmark.URL.trimmed())) {
            // Trimming serves the check alone; the address is written as stored, with any blanks
            // around it.
            out += QLatin1StringView("<a href=\"");
            out.Escaped(bookmark.URL);
            out += QLatin1StringView("\">");
            out.Escaped(bookmark.Title);
            out += QLatin1StringView("</a><br>\r\n");
        } else {
            out += QLatin1StringView("<span>");
            out.Escaped(bookmark.Title);
            out += QLatin1StringView("</span> <code>");
            out.Escaped(bookmark.URL);
            out += QLatin1StringView("</code><br>\r\n");
        }
        // A note of nothing but blanks gets no line of its own; any other is written untrimmed.
        if (!TrimBlanks(bookmark.Note).isEmpty()) {
            out += QLatin1StringView("<font style=\"6pt\">&nbsp;&nbsp;");
            out.Escaped(bookmark.Note);
            out += QLatin1StringView("</font><br>\r\n");
        }
    }
    void Footer(TExportText& out, const TMyBookmarkItem&, int) override
    {
        // The dynamic form also closes the section's div; left open, it would swallow the
        // following categories into a hidden block.
        out += m_dynamic ? QLatin1StringView("</p><p></p> \r\n</div> \r\n") : QLatin1StringView("</p> \r\n");
    }
    void Epilogue(TExportText&) override { }

private:
    bool m_dynamic;
};

} // namespace

std::unique_ptr<TExportWriter> MakeWebPageWriter(bool dynamic)
{
    return std::make_unique<TWebPageWriter>(dynamic);
}

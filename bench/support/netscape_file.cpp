/*
 * Writes the collection as nested HTML lists. The constructor groups the bookmark positions by
 * category, then writeChildren descends from the top level, putting a category's own bookmarks
 * before its subcategories. A bookmark comes out only under a category reached this way.
 */
#include "support/netscape_file.h"

#include "store/my_bookmark.h"

#include <QHash>
#include <QSet>

namespace {

class TNetscapeWriter {
public:
    // Keeps a reference and record positions, so the collection must not change before Write is
    // done.
    explicit TNetscapeWriter(const TMyBookmark& bookmarks)
        : m_bookmarks(bookmarks)
    {
        for (int i = 0; i < bookmarks.Count(); ++i) {
            if (bookmarks.Items(i).RootType != 0)
                m_byCategory[bookmarks.Items(i).RootID].append(i);
        }
    }

    // Good for one call per writer: m_written is not emptied, so a second call would skip the
    // categories already written.
    QByteArray Write()
    {
        m_out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
        writeChildren(-1);
        m_out += "</DL><p>\n";
        return m_out;
    }

private:
    void writeChildren(qint32 parent)
    {
        for (int position : m_bookmarks.ChildCategories(parent)) {
            const TMyBookmarkItem& category = m_bookmarks.Items(position);
            // An ID is written once. Without this, a repeated ID would repeat its bookmarks, and a
            // category found below itself would recurse without end.
            if (m_written.contains(category.ID))
                continue;
            m_written.insert(category.ID);
            m_out += "<DT><H3>" + escaped(category.Title) + "</H3>\n<DL><p>\n";
            for (int bookmark : m_byCategory.value(category.ID)) {
                const TMyBookmarkItem& item = m_bookmarks.Items(bookmark);
                // Keywords as tags and the note as the description, so other tools search them too.
                QString tags = item.Keywords;
                // "linux code maps" becomes "linux,code,maps".
                tags.replace(QLatin1Char(' '), QLatin1Char(','));
                m_out += "<DT><A HREF=\"" + escaped(item.URL) + "\" TAGS=\"" + escaped(tags) + "\">"
                    + escaped(item.Title) + "</A>\n";
                if (!item.Note.isEmpty())
                    m_out += "<DD>" + escaped(QString(item.Note).replace(QStringLiteral("\r\n"), QStringLiteral(" "))) + "\n";
            }
            writeChildren(category.ID);
            m_out += "</DL><p>\n";
        }
    }

    // Escapes double quotes as well, which the quoted HREF and TAGS values rely on.
    static QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

    const TMyBookmark& m_bookmarks;
    QHash<qint32, QList<int>> m_byCategory;
    QSet<qint32> m_written;
    QByteArray m_out;
};

} // namespace

QByteArray NetscapeBookmarkFile(const TMyBookmark& bookmarks)
{
    return TNetscapeWriter(bookmarks).Write();
}

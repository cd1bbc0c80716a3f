// lh-gennetscape OUT [--bookmarks N]: writes the generator's collection as a Netscape
// bookmark file laid out as our export writes it, to measure imports of large files.
#include "support/database_generator.h"

#include "store/my_bookmark.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>
#include <vector>

namespace {

// toHtmlEscaped also replaces the double quote, so the result fits inside the quoted href as well
// as between tags. UTF-8 matches the charset named in the file's head.
QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Keeps a reference to the collection and positions in it, so the collection must outlive the
// writer and stay unchanged between construction and Write().
class TNetscapeFileWriter {
public:
    explicit TNetscapeFileWriter(const TMyBookmark& bookmarks)
        : m_bookmarks(bookmarks)
    {
        // One pass groups the bookmarks by their category's ID, in collection order, so that
        // writeCategory need not go through the whole collection again for every category.
        for (int i = 0; i < bookmarks.Count(); ++i) {
            const TMyBookmarkItem& item = bookmarks.Items(i);
            if (item.RootType != 0)
                m_bookmarksOf[item.RootID].push_back(i);
        }
    }

    // Assigning the head drops the text of an earlier call. The categories under -1 are the top
    // level, and each one brings its whole subtree with it.
    QByteArray Write()
    {
        m_out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n\r\n<meta HTTP-EQUIV=\"Content-Type\" "
                "CONTENT=\"text/html; charset=UTF-8\">\r\n\r\n<title>My Bookmarks</title>\r\n\r\n"
                "<h1>My Bookmarks</h1>\r\n\r\n";
        for (int index : m_bookmarks.ChildCategories(-1))
            writeCategory(index, 0);
        return m_out;
    }

private:
    // Appends one category: its heading, its own bookmarks, then its subcategories by recursion,
    // all before the list is closed, which is what nests them. The heading is indented by level +
    // 1 spaces and the bookmarks by twice that: 1 and 2 at level 0, 3 and 6 at level 2.
    void writeCategory(int index, int level)
    {
        const TMyBookmarkItem& category = m_bookmarks.Items(index);
        const QByteArray indent(level + 1, ' ');
        m_out += indent + "<dt><h3>" + Escaped(category.Title) + "</h3>\r\n" + indent + "<dl><p>\r\n\r\n";
        // value() gives an empty list for a category without bookmarks.
        for (int bookmark : m_bookmarksOf.value(category.ID)) {
            const TMyBookmarkItem& item = m_bookmarks.Items(bookmark);
            m_out += indent + indent + "<dt><a href=\"" + Escaped(item.URL) + "\">" + Escaped(item.Title)
                + "</a>\r\n\r\n";
        }
        for (int child : m_bookmarks.ChildCategories(category.ID))
            writeCategory(child, level + 1);
        m_out += "\r\n" + indent + "</dl><p>\r\n";
    }

    const TMyBookmark& m_bookmarks;
    QHash<qint32, std::vector<int>> m_bookmarksOf;
    QByteArray m_out;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    TDatabaseGenerator::TShape shape;
    // The order is fixed: OUT alone, or OUT followed by --bookmarks and its number. A number that
    // toInt cannot read clears ok and also ends in the usage text.
    bool ok = arguments.size() == 1 || (arguments.size() == 3 && arguments[1] == "--bookmarks");
    if (ok && arguments.size() == 3)
        shape.Bookmarks = arguments[2].toInt(&ok);
    if (!ok || shape.Bookmarks < 0) {
        std::fprintf(stderr, "usage: lh-gennetscape OUT [--bookmarks N]\n");
        return 2;
    }
    shape.Categories = std::max(1, shape.Bookmarks / 20);
    TMyBookmark bookmarks;
    TDatabaseGenerator::Fill(bookmarks, shape);
    QSaveFile file(arguments[0]);
    // The conditions run in order, so a failed open or write never reaches commit() and a file
    // already at OUT is kept.
    if (!file.open(QIODevice::WriteOnly) || file.write(TNetscapeFileWriter(bookmarks).Write()) < 0 || !file.commit()) {
        std::fprintf(stderr, "lh-gennetscape: %s: %s\n", qPrintable(arguments[0]), qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%d categories, %d bookmarks -> %s\n", bookmarks.CategoryCount(), bookmarks.BookmarkCount(),
                qPrintable(arguments[0]));
    return 0;
}

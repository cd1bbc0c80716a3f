/*
 * Builds a small collection in memory, exports it in the Netscape format and reads the resulting
 * bytes back into a tree. The tree is then flattened to one outline string, so a lost level, a
 * changed order or a wrongly decoded character fails the same comparison.
 */
#include "exchange/export_run.h"
#include "exchange/netscape_reader.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

namespace {

// "Title <URL>" for links, "Title[...]" for folders, children in order.
QString Outline(const TImportedNode& node)
{
    if (!node.IsFolder)
        return node.Title + QStringLiteral(" <") + node.URL + QLatin1Char('>');
    QStringList children;
    for (const TImportedNode& child : node.Children)
        children.append(Outline(child));
    return node.Title + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

void Add(TMyBookmark& collection, qint32 id, qint32 rootID, const QString& title, const QString& url = {})
{
    // A reference to the record inside the collection, so the assignments below fill in the
    // collection itself.
    TMyBookmarkItem& item = collection.Add();
    item.ID = id;
    item.RootID = rootID;
    // The kind follows from the address: without one the item is a folder (0), with one a link
    // (1).
    item.RootType = url.isEmpty() ? 0 : 1;
    item.Title = title;
    item.URL = url;
    item.vsStyle = QStringLiteral("000");
}

} // namespace

TEST(NetscapeRoundTrip, OurExportReadsBackAsTheSameTree)
{
    // Every character the export writes as a reference, and text it writes as it is.
    const QString special = QString::fromUtf8("& < > \" © ® ™ « » § ¶ µ ± \u00AD ª ¬ ¹ ² ³ ¼ ½ ¾ £ ¤ ¥ € “ ” Привет 東京");
    TMyBookmark collection;
    Add(collection, 1, -1, QStringLiteral("Top & more"));
    Add(collection, 3, 1, QStringLiteral("Tom & Jerry"), QStringLiteral("https://a.example/?q=1&r=\"2\""));
    Add(collection, 5, 1, special, QStringLiteral("https://b.example/<path>"));
    Add(collection, 7, 1, QStringLiteral("Sub"));
    Add(collection, 9, 7, QStringLiteral("Deep"), QStringLiteral("https://c.example/"));
    Add(collection, 11, 1, QStringLiteral("Empty"));
    Add(collection, 13, -1, QStringLiteral("Second"));
    // The outer spaces do not survive the trip: the outline expected below has "spaced title"
    // without them.
    Add(collection, 15, 13, QStringLiteral("  spaced title  "), QStringLiteral("ftp://d.example/"));

    TExportRequest request;
    request.Format = TExportFormat::Netscape;
    const TImportedNode top = ReadNetscapeBookmarks(ExportBytes(collection, request), QStringLiteral("bookmark.htm"));

    // Starts with a bare "[" because the top node has no title. "Empty[]" shows that a folder
    // without children still comes back as a folder.
    const QString expected = QStringLiteral("[Top & more[Tom & Jerry <https://a.example/?q=1&r=\"2\">,") + special
                             + QStringLiteral(" <https://b.example/<path>>,Sub[Deep <https://c.example/>],Empty[]],"
                                              "Second[spaced title <ftp://d.example/>]]");
    EXPECT_EQ(Outline(top).toStdString(), expected.toStdString());
}

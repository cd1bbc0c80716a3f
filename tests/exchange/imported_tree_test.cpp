/*
 * Builds small trees by hand, adds them to a TMyBookmark with AddImportedTree and inspects the
 * records that come out. The first test follows ids, parent links, record order, dates and default
 * fields in a collection that already holds an item. The second puts control characters into the
 * text fields and checks what is left of them.
 */
#include "exchange/imported_tree.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

namespace {

// Passed in as the time of the import, so default dates can be compared exactly; it differs from
// the dates set on the tree below.
constexpr TDateTime kNow = 46000.5;

// Sets no dates, which leaves them to the import to fill in.
TImportedNode Link(const QString& title, const QString& url)
{
    TImportedNode node;
    node.Title = title;
    node.URL = url;
    return node;
}

TImportedNode Folder(const QString& title, std::vector<TImportedNode> children)
{
    TImportedNode node;
    node.IsFolder = true;
    node.Title = title;
    node.Children = std::move(children);
    return node;
}

} // namespace

TEST(ImportedTree, AddsParentsBeforeContentsWithImportDefaultsAndKnownDates)
{
    TMyBookmark collection;
    TMyBookmarkItem& existing = collection.Add();
    existing.ID = 9;
    existing.RootID = -1;

    TImportedNode dated = Link(QStringLiteral("Dated"), QStringLiteral("https://b.example/"));
    dated.Created = 40000.0;
    dated.Visited = 41000.0;
    TImportedNode top = Folder(QStringLiteral("Firefox"),
                               {Folder(QStringLiteral("Menu"), {Link(QStringLiteral("A"), QStringLiteral("https://a.example/"))}),
                                dated});

    const TImportCounts counts = AddImportedTree(collection, top, kNow);

    EXPECT_EQ(counts.Categories, 2);
    EXPECT_EQ(counts.Bookmarks, 2);
    EXPECT_TRUE(collection.Changed);
    ASSERT_EQ(collection.Count(), 5);
    // Record 0 is the item that was there before. The tree follows depth first: top folder, Menu,
    // the link in Menu, then the dated link beside Menu.
    const TMyBookmarkItem& topItem = collection.Items(1);
    const TMyBookmarkItem& menu = collection.Items(2);
    const TMyBookmarkItem& a = collection.Items(3);
    const TMyBookmarkItem& b = collection.Items(4);
    // With 9 as the highest id in use, the first new id is expected to be 11, not 10.
    EXPECT_EQ(topItem.ID, 11);
    EXPECT_EQ(topItem.RootID, -1);
    EXPECT_EQ(topItem.RootType, 0);
    EXPECT_EQ(menu.RootID, topItem.ID);
    EXPECT_EQ(a.RootID, menu.ID);
    EXPECT_EQ(a.RootType, 1);
    EXPECT_EQ(b.RootID, topItem.ID);
    EXPECT_LT(menu.ID, a.ID);
    EXPECT_LT(a.ID, b.ID);

    EXPECT_EQ(a.Created, kNow);
    EXPECT_EQ(a.Modified, kNow);
    EXPECT_EQ(a.IconFile, QStringLiteral("0"));
    EXPECT_EQ(a.SiteStatus, -1);
    EXPECT_EQ(a.vsStyle, QStringLiteral("000"));
    EXPECT_TRUE(a.CanOpen);
    EXPECT_TRUE(a.UseProxy);
    EXPECT_FALSE(a.HotSite);
    // Dates the source knows are kept one by one; Modified was not set on this link, so it alone
    // falls back to the import time.
    EXPECT_EQ(b.Created, 40000.0);
    EXPECT_EQ(b.Visited, 41000.0);
    EXPECT_EQ(b.Modified, kNow);
    EXPECT_EQ(CountImported(top).Bookmarks, 2);
}

// Whatever a source holds (a NUL in a title once cut the database file at its next load),
// control characters other than tab and line breaks do not become part of a record.
TEST(ImportedTree, ControlCharactersOfTheSourceStayOutOfTheRecords)
{
    // Writes a NUL wherever the text has an @, so the literals below stay readable.
    const auto withControls = [](QString text) { return text.replace(u'@', QChar(u'\0')); };
    TImportedNode link = Link(withControls(QStringLiteral("ti@tle\x01")), withControls(QStringLiteral("https://a.example/@")));
    link.Note = QStringLiteral("line\r\nnext\tcell\x7f");
    link.Keywords = withControls(QStringLiteral("@k"));
    TImportedNode folder = Folder(withControls(QStringLiteral("fol@der")), {link});
    folder.Browser = QStringLiteral("0\x02");
    TMyBookmark collection;
    AddImportedTree(collection, Folder(QStringLiteral("top\x1b"), {folder}), kNow);
    ASSERT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection.Items(0).Title, "top");
    EXPECT_EQ(collection.Items(1).Title, "folder");
    EXPECT_EQ(collection.Items(1).Browser, "0");
    // The characters are dropped without a blank in their place, so the two halves of the word
    // join up again.
    EXPECT_EQ(collection.Items(2).Title, "title");
    EXPECT_EQ(collection.Items(2).URL, "https://a.example/");
    EXPECT_EQ(collection.Items(2).Note, "line\r\nnext\tcell");
    EXPECT_EQ(collection.Items(2).Keywords, "k");
}

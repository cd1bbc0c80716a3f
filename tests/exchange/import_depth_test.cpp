/*
 * Produces folder chains of a chosen depth in each source format, plus one built directly in
 * memory, and sends them through reading and AddImportedTree. A chain of exactly kMaxImportDepth
 * levels must be imported whole, and one level more must end in a TImportError. The generators
 * therefore have to agree on what a level is: a folder below the top folder, which is not counted
 * itself.
 */
#include "exchange/firefox_reader.h"
#include "exchange/hotlist_reader.h"
#include "exchange/import_error.h"
#include "exchange/imported_tree.h"
#include "exchange/netscape_reader.h"
#include "store/my_bookmark.h"

#include "support/isolated_home.h"
#include "support/places_database.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The lists are never closed; the end of the text has to do that.
QByteArray NetscapeNested(int levels)
{
    QByteArray text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n";
    for (int i = 0; i < levels; ++i)
        text += "<DT><H3>f</H3><DL>";
    return text + "<DT><A HREF=\"https://deep.example/\">deep</A>";
}

QByteArray HotlistNested(int levels)
{
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text += "#FOLDER\n\tNAME=f\n\n";
    return text + "#URL\n\tNAME=deep\n\tURL=https://deep.example/\n\n";
}

// A chain of folders below the menu folder, the menu folder being the first level.
TImportedNode FirefoxNested(int levels)
{
    // The depth is part of the name because the test calls this twice, and each call needs a
    // database file of its own.
    const QString path = lhtest::currentHome().root() + QStringLiteral("/places-%1.sqlite").arg(levels);
    {
        lhtest::PlacesDatabase places(path);
        // Makes levels - 1 folders, as the menu folder is the first level: for 1000 levels the ids
        // run from 100 to 1098, which is 999 rows, each the parent of the next. The arithmetic
        // needs at least 2 levels.
        places.Run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO moz_bookmarks SELECT i, 2, NULL, CASE WHEN i = 100 THEN 2 ELSE i - 1 END, "
                                  "0, 'f', 0, 0, 'g' || i FROM n")
                       .arg(100 + levels - 2));
        places.Run("INSERT INTO moz_places VALUES (1, 'https://deep.example/', 'deep', NULL)");
        places.Run(QStringLiteral("INSERT INTO moz_bookmarks VALUES (99, 1, 1, %1, 0, 'deep', 0, 0, 'b1')")
                       .arg(100 + levels - 2));
    }
    return ReadFirefoxPlaces(path, QStringLiteral("Firefox"));
}

TImportedNode HandMade(int levels)
{
    TImportedNode top;
    top.IsFolder = true;
    // Each Children vector receives a single element and is not touched again, so the pointer to
    // the newest folder stays valid while the chain grows below it.
    TImportedNode* folder = &top;
    for (int i = 0; i < levels; ++i) {
        folder->Children.emplace_back();
        folder = &folder->Children.back();
        folder->IsFolder = true;
    }
    return top;
}

} // namespace

// Deeper trees would exhaust the stack of the code that still recurses over a tree; every
// reader stops at the same depth, and so does adding a tree to the collection.
TEST(ImportDepth, EveryReaderAndTheTreeWalkStopAtTheSameDepth)
{
    struct Case {
        const char* name;
        std::function<TImportedNode(int)> read;
    };
    const Case cases[] = {
        {"netscape", [](int n) { return ReadNetscapeBookmarks(NetscapeNested(n), QStringLiteral("deep.htm")); }},
        {"hotlist", [](int n) { return ParseHotlist(HotlistNested(n), QStringLiteral("deep.adr")); }},
        {"firefox", FirefoxNested},
        {"hand-made tree", HandMade},
    };
    for (const Case& c : cases) {
        TMyBookmark collection;
        const TImportCounts added = AddImportedTree(collection, c.read(kMaxImportDepth), 46000.5);
        // The extra one is the top folder.
        EXPECT_EQ(added.Categories, kMaxImportDepth + 1) << c.name;
        // Both calls are inside the try, because the hand-made tree passes through no reader and
        // only AddImportedTree can refuse it.
        try {
            const TImportedNode tree = c.read(kMaxImportDepth + 1);
            TMyBookmark other;
            AddImportedTree(other, tree, 46000.5);
            ADD_FAILURE() << c.name << " took a tree deeper than the limit";
        } catch (const TImportError& error) {
            EXPECT_TRUE(error.Message().endsWith(QStringLiteral("folders nested more than 1000 deep")))
                << c.name << ": " << error.what();
        }
    }
    // The depth has to be checked before the first record is added, otherwise part of the tree
    // would remain in the collection.
    TMyBookmark untouched;
    EXPECT_THROW(AddImportedTree(untouched, HandMade(kMaxImportDepth + 1), 46000.5), TImportError);
    EXPECT_EQ(untouched.Count(), 0) << "a tree that is refused adds nothing";
    EXPECT_FALSE(untouched.Changed);
}

/*
 * Checks which values new categories and bookmarks start with and which fields a category edit
 * changes. The helpers work on a TRecordChange, and the tests hand that change, together with a
 * time, to the collection's history before they read the collection. The same category checks run
 * for a top-level and a nested parent, and the values that both kinds of record share are checked
 * in one function.
 */
#include "store/new_records.h"

#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"

#include <gtest/gtest.h>

namespace {

// Whole days with the time of day as a fraction, so .5 is noon.
constexpr TDateTime kNow = 46000.5;

// The ID of 7 makes the next one 9 and gives the nested case a parent that exists.
TMyBookmark& WithExistingRecords(TMyBookmark& collection)
{
    TMyBookmarkItem& top = collection.Add();
    top.ID = 7;
    top.RootID = -1;
    return collection;
}

// Fields every new record shares, whatever its kind.
void ExpectCommonNewValues(const TMyBookmarkItem& item)
{
    EXPECT_FALSE(item.Deleted);
    EXPECT_EQ(item.Created, kNow);
    EXPECT_EQ(item.Modified, kNow);
    // Visited starts at the creation time although Visits is 0, so a filled Visited does not show
    // that the record was ever opened.
    EXPECT_EQ(item.Visited, kNow);
    EXPECT_EQ(item.VisitedAgo, kNow);
    EXPECT_EQ(item.Rating, 0);
    EXPECT_EQ(item.Visits, 0);
    EXPECT_EQ(item.vsStyle, QStringLiteral("000"));
    EXPECT_EQ(item.vsColor, 0);
    EXPECT_TRUE(item.Hotkey.isEmpty());
    EXPECT_TRUE(item.Description.isEmpty());
}

TEST(NewRecordsTest, CategoriesTakeTheDialogFieldsAndTheFixedValues)
{
    struct Case {
        const char* name;
        qint32 parent;
    };
    for (const Case& c : {Case{"top level", -1}, Case{"sub-category", 7}}) {
        // Names the case in a failure message; the line number alone would be the same for both.
        SCOPED_TRACE(c.name);
        TMyBookmark collection;
        WithExistingRecords(collection);
        const TCategoryFields fields{QStringLiteral("News"), QStringLiteral("a note"),
                                     QStringLiteral("k1 k2"), QStringLiteral("5")};
        TRecordChange change;
        AddNewCategory(change, collection, c.parent, fields, kNow);
        collection.History().Apply(std::move(change), kNow);
        const TMyBookmarkItem& item = collection.Items(1);

        EXPECT_TRUE(collection.Changed);
        EXPECT_EQ(item.ID, 9);  // NextID: largest ID plus 2
        EXPECT_EQ(collection.IndexOfID(9), 1);
        EXPECT_EQ(item.RootType, 0);
        EXPECT_EQ(item.RootID, c.parent);
        ExpectCommonNewValues(item);
        EXPECT_EQ(item.Title, QStringLiteral("News"));
        EXPECT_EQ(item.Note, QStringLiteral("a note"));
        EXPECT_EQ(item.Keywords, QStringLiteral("k1 k2"));
        EXPECT_EQ(item.IconFile, QStringLiteral("5"));
        EXPECT_TRUE(item.URL.isEmpty() && item.Login.isEmpty() && item.Password.isEmpty());
        EXPECT_TRUE(item.Browser.isEmpty());
        EXPECT_EQ(item.SiteStatus, -1);
        EXPECT_TRUE(item.CanOpen);
        EXPECT_FALSE(item.HotSite);
        EXPECT_TRUE(item.UseProxy);
        EXPECT_EQ(item.Size, 0);
        EXPECT_EQ(item.SizeAgo, 0);
    }
}

TEST(NewRecordsTest, BookmarkGoesIntoTheCategoryWithFixedValues)
{
    TMyBookmark collection;
    TRecordChange change;
    // No category 7 exists in this collection; the parent ID is stored as given and still answers
    // the child count below.
    AddNewBookmark(change, collection, 7, kNow);
    collection.History().Apply(std::move(change), kNow);
    const TMyBookmarkItem& item = collection.Items(0);
    EXPECT_TRUE(collection.Changed);
    EXPECT_EQ(item.ID, 3);  // empty collection: 1 plus 2
    EXPECT_EQ(item.RootType, 1);
    EXPECT_EQ(item.RootID, 7);
    EXPECT_EQ(collection.ChildBookmarkCount(7), 1);
    ExpectCommonNewValues(item);
    EXPECT_TRUE(item.IconFile.isEmpty());
    EXPECT_TRUE(item.CanOpen);
    EXPECT_TRUE(item.UseProxy);
    EXPECT_EQ(item.SiteStatus, -1);
}

TEST(NewRecordsTest, CategoryEditChangesOnlyItsFieldsAndModified)
{
    TMyBookmark collection;
    TRecordChange added;
    // The returned reference is to the new record while it waits in the change, so the Visits set
    // here arrives in the collection with Apply. The time 100 differs from kNow, which lets the
    // checks below tell a kept Created from a renewed Modified.
    AddNewCategory(added, collection, -1, {QStringLiteral("Old"), {}, {}, QStringLiteral("0")}, 100.0).Visits = 4;
    collection.History().Apply(std::move(added), 100.0);
    TRecordChange edit;
    // No time is passed here; Modified gets its value from the time given to Apply below.
    ApplyCategoryEdit(edit.Edit(collection.Items(0)),
                      {QStringLiteral("New"), QStringLiteral("n"), QStringLiteral("k"), QStringLiteral("3")});
    collection.History().Apply(std::move(edit), kNow);
    const TMyBookmarkItem& item = collection.Items(0);
    EXPECT_EQ(item.Title, QStringLiteral("New"));
    EXPECT_EQ(item.Note, QStringLiteral("n"));
    EXPECT_EQ(item.Keywords, QStringLiteral("k"));
    EXPECT_EQ(item.IconFile, QStringLiteral("3"));
    EXPECT_EQ(item.Modified, kNow);
    EXPECT_EQ(item.Created, 100.0);
    // Visits is not among the category fields, so the 4 has to survive the edit.
    EXPECT_EQ(item.Visits, 4);
}

} // namespace

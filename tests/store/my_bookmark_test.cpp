/*
 * Checks the record collection: ID lookup, the next ID, category and bookmark counts, and walks
 * through the category tree. Records are edited directly through the references that Add and Items
 * return, and the lookups must reflect such edits at once. RootType 0 makes a record a category
 * and other values a bookmark; RootID names the parent by ID, and nothing forces that parent to
 * exist. One test compares the lookups with plain scans after random edits, and the others fix
 * single rules by small examples.
 */
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>

namespace {

TMyBookmarkItem& AddRecord(TMyBookmark& bookmarks, qint32 id, quint8 type, qint32 root)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = root;
    return item;
}

} // namespace

TEST(MyBookmark, EmptyCollectionAnswers)
{
    TMyBookmark bookmarks;
    EXPECT_EQ(bookmarks.Count(), 0);
    // The largest ID is taken as at least 1 and 2 is added, so an empty collection starts at 3.
    EXPECT_EQ(bookmarks.NextID(), 3);
    EXPECT_EQ(bookmarks.IndexOfID(0), -1);
    EXPECT_EQ(bookmarks.CategoryExists(0), -1);
    EXPECT_EQ(bookmarks.CategoryCount(), 0);
    EXPECT_EQ(bookmarks.BookmarkCount(), 0);
    EXPECT_EQ(bookmarks.MarkCount(), 0);
    EXPECT_EQ(bookmarks.FindNext("", 0, -1, false, false, true, true, true, true), -1);
    EXPECT_EQ(bookmarks.CountDescendants(-1).Categories, 0);
    EXPECT_FALSE(bookmarks.Changed);
}

TEST(MyBookmark, NewRecordIsBare)
{
    TMyBookmark bookmarks;
    const TMyBookmarkItem& item = bookmarks.Add();
    // With ID 0 and type 0, a record not filled in yet looks like a category numbered 0, so the
    // caller must set its key fields.
    EXPECT_EQ(item.ID, 0);
    EXPECT_EQ(item.RootType, 0);
    EXPECT_EQ(item.RootID, 0);
    EXPECT_EQ(item.Created, 0.0);
    EXPECT_TRUE(item.Title.isEmpty());
    EXPECT_TRUE(item.vsStyle.isEmpty());
    EXPECT_FALSE(item.CanOpen);
    EXPECT_EQ(item.Owner(), &bookmarks);
}

TEST(MyBookmark, NextIdTakesLargestIncludingDeletedAndStepsByTwo)
{
    TMyBookmark bookmarks;
    AddRecord(bookmarks, 3, 0, -1);
    // Deleted is a flag on a record that stays in the collection, so its ID 40 remains taken;
    // Delete(), used below, removes the record itself.
    AddRecord(bookmarks, 40, 1, 3).Deleted = true;
    AddRecord(bookmarks, 5, 1, 3);
    EXPECT_EQ(bookmarks.NextID(), 42);

    // Negative IDs only: the floor of 1 holds.
    TMyBookmark negative;
    AddRecord(negative, -7, 0, -1);
    EXPECT_EQ(negative.NextID(), 3);

    TMyBookmark fresh;
    AddRecord(fresh, fresh.NextID(), 0, -1);
    AddRecord(fresh, fresh.NextID(), 0, -1);
    EXPECT_EQ(fresh.Items(1).ID, 5);

    // Removing the largest ID brings the next one back down.
    bookmarks.Delete(1);
    EXPECT_EQ(bookmarks.NextID(), 7);
}

TEST(MyBookmark, IndexOfIdFindsLastOfDuplicatesAndFollowsDeletes)
{
    TMyBookmark bookmarks;
    AddRecord(bookmarks, 7, 1, 3);
    AddRecord(bookmarks, 9, 1, 3);
    AddRecord(bookmarks, 7, 1, 3);
    // Of the two records with ID 7, at 0 and 2, the later one answers; once it is deleted the
    // lookup has to fall back to the earlier.
    EXPECT_EQ(bookmarks.IndexOfID(7), 2);
    EXPECT_EQ(bookmarks.IndexOfID(9), 1);

    bookmarks.Delete(2);
    EXPECT_EQ(bookmarks.IndexOfID(7), 0);
    bookmarks.Delete(0);
    EXPECT_EQ(bookmarks.IndexOfID(7), -1);
    // Deleting position 0 moves record 9 from 1 to 0, so a position kept from before a delete is
    // no longer valid.
    EXPECT_EQ(bookmarks.IndexOfID(9), 0);

    bookmarks.Clear();
    EXPECT_EQ(bookmarks.Count(), 0);
    EXPECT_EQ(bookmarks.IndexOfID(9), -1);
    EXPECT_EQ(bookmarks.NextID(), 3);
}

TEST(MyBookmark, LookupsFollowChangesMadeThroughRecords)
{
    TMyBookmark bookmarks;
    // This reference is still used after the next Add, so adding a record must not move the
    // earlier ones in memory.
    TMyBookmarkItem& category = AddRecord(bookmarks, 3, 0, -1);
    TMyBookmarkItem& bookmark = AddRecord(bookmarks, 5, 1, 3);
    EXPECT_EQ(bookmarks.ChildBookmarkCount(3), 1);

    // A record reached by Items() and changed in place.
    bookmarks.Items(0).ID = 11;
    EXPECT_EQ(bookmarks.CategoryExists(3), -1);
    EXPECT_EQ(bookmarks.CategoryExists(11), 11);
    EXPECT_EQ(bookmarks.IndexOfID(11), 0);
    EXPECT_EQ(bookmarks.NextID(), 13);

    bookmark.RootID = 11;
    EXPECT_EQ(bookmarks.ChildBookmarkCount(3), 0);
    EXPECT_EQ(bookmarks.ChildBookmarkCount(11), 1);

    // A category turning into a bookmark and back.
    category.RootType = 1;
    EXPECT_EQ(bookmarks.CategoryExists(11), -1);
    EXPECT_EQ(bookmarks.CategoryCount(), 0);
    // The former category still has RootID -1, so as a bookmark it counts as a child of -1.
    EXPECT_EQ(bookmarks.ChildBookmarkCount(-1), 1);
    category.RootType = 0;
    EXPECT_EQ(bookmarks.CategoryCount(), 1);

    // An edited copy written back, as dialogs do.
    TMyBookmarkItem copy = bookmark;
    EXPECT_EQ(copy.Owner(), nullptr);
    copy.ID = 21;
    copy.RootID = 99;
    EXPECT_EQ(bookmarks.IndexOfID(21), -1); // a copy is not in the collection
    // Assignment copies the fields but keeps the target's owner, and the collection must notice
    // the new ID and parent just as when single fields are set.
    bookmark = copy;
    EXPECT_EQ(bookmarks.IndexOfID(21), 1);
    EXPECT_EQ(bookmarks.IndexOfID(5), -1);
    EXPECT_EQ(bookmarks.ChildBookmarkCount(99), 1);
    EXPECT_EQ(bookmark.Owner(), &bookmarks);
}

// Random adds, deletes and key changes; every lookup must agree with a plain scan.
TEST(MyBookmark, LookupsAgreeWithPlainScanAfterRandomEdits)
{
    QRandomGenerator random(1234);
    TMyBookmark bookmarks;
    auto scanIndexOf = [&](qint32 id) {
        for (int i = bookmarks.Count() - 1; i >= 0; --i)
            if (bookmarks.Items(i).ID == id)
                return i;
        return -1;
    };
    auto scanChildren = [&](qint32 id) {
        int n = 0;
        for (int i = 0; i < bookmarks.Count(); ++i)
            n += bookmarks.Items(i).RootType != 0 && bookmarks.Items(i).RootID == id;
        return n;
    };
    // Returns the ID itself, not a position, to match CategoryExists; for -1 a hit and a miss
    // therefore look the same.
    auto scanIsCategory = [&](qint32 id) {
        for (int i = 0; i < bookmarks.Count(); ++i)
            if (bookmarks.Items(i).RootType == 0 && bookmarks.Items(i).ID == id)
                return id;
        return -1;
    };
    auto scanMax = [&] {
        qint32 m = 1;
        for (int i = 0; i < bookmarks.Count(); ++i)
            m = std::max<qint32>(m, bookmarks.Items(i).ID);
        return m + 2;
    };

    for (int step = 0; step < 3000; ++step) {
        const int action = random.bounded(10);
        // The narrow range of -2 to 39 makes duplicate IDs and successful probes common.
        const qint32 value = random.bounded(-2, 40);
        // Of ten actions four add, one deletes, two change an ID, two a parent and one the type.
        // An empty collection gets an add whatever was drawn, because the other branches need a
        // record to pick.
        if (action < 4 || bookmarks.Count() == 0) {
            AddRecord(bookmarks, value, quint8(random.bounded(3)), random.bounded(-1, 40));
        } else if (action < 5) {
            bookmarks.Delete(random.bounded(bookmarks.Count()));
        } else {
            TMyBookmarkItem& item = bookmarks.Items(random.bounded(bookmarks.Count()));
            if (action < 7)
                item.ID = value;
            else if (action < 9)
                item.RootID = value;
            else
                item.RootType = quint8(random.bounded(2));
        }
        // Runs after steps 499, 999 and so on, so the probe that follows also sees an empty
        // collection.
        if (step % 500 == 499)
            bookmarks.Clear();
        const qint32 probe = random.bounded(-2, 40);
        ASSERT_EQ(bookmarks.IndexOfID(probe), scanIndexOf(probe)) << "step " << step;
        ASSERT_EQ(bookmarks.ChildBookmarkCount(probe), scanChildren(probe)) << "step " << step;
        ASSERT_EQ(bookmarks.CategoryExists(probe), scanIsCategory(probe)) << "step " << step;
        ASSERT_EQ(bookmarks.NextID(), scanMax()) << "step " << step;
    }
}

TEST(MyBookmark, CountsAndMarks)
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& category = AddRecord(bookmarks, 3, 0, -1);
    category.vsStyle = "100";
    category.vsColor = 255;
    TMyBookmarkItem& plain = AddRecord(bookmarks, 5, 1, 3);
    plain.vsStyle = "000";
    // The category carries both a style and a colour and counts twice: MarkCount counts marks, not
    // records.
    EXPECT_EQ(bookmarks.MarkCount(), 2);

    AddRecord(bookmarks, 7, 255, 3).vsStyle = "000"; // any non-zero type is a bookmark
    EXPECT_EQ(bookmarks.CategoryCount(), 1);
    EXPECT_EQ(bookmarks.BookmarkCount(), 2);
    EXPECT_EQ(bookmarks.ChildBookmarkCount(3), 2);

    // Deleting the category leaves its bookmarks naming it.
    bookmarks.Delete(0);
    EXPECT_EQ(bookmarks.BookmarkCount(), 2);
    EXPECT_EQ(bookmarks.Items(0).RootID, 3);
    EXPECT_EQ(bookmarks.CategoryExists(3), -1);
    EXPECT_EQ(bookmarks.ChildBookmarkCount(3), 2);
}

TEST(MyBookmark, TreeWalksCountSubtreesAndEndOnLoopsAndDuplicates)
{
    TMyBookmark bookmarks;
    AddRecord(bookmarks, 3, 0, -1);  // 3
    AddRecord(bookmarks, 5, 0, 3);   //   5
    AddRecord(bookmarks, 7, 0, 5);   //     7
    AddRecord(bookmarks, 9, 1, 7);
    AddRecord(bookmarks, 11, 1, 5);
    AddRecord(bookmarks, 13, 1, 3);
    AddRecord(bookmarks, 15, 0, 3);  //   15
    AddRecord(bookmarks, 17, 1, 99); // names no category

    auto counts = bookmarks.CountDescendants(3);
    // The start is not counted: below 3 lie categories 5, 7 and 15 and bookmarks 9, 11 and 13.
    EXPECT_EQ(counts.Categories, 3);
    EXPECT_EQ(counts.Bookmarks, 3);
    counts = bookmarks.CountDescendants(5);
    EXPECT_EQ(counts.Categories, 1);
    EXPECT_EQ(counts.Bookmarks, 2);
    // Level by level with the start first, so 15 comes before 7. ChildCategories, by contrast,
    // gives positions.
    EXPECT_EQ(bookmarks.SubtreeCategoryIDs(3), (QList<qint32>{3, 5, 15, 7}));
    EXPECT_EQ(bookmarks.ChildCategories(3), (QList<int>{1, 6}));
    EXPECT_TRUE(bookmarks.SubtreeCategoryIDs(99).isEmpty());

    // A loop of parents (21 -> 23 -> 21) and a category that is its own parent.
    AddRecord(bookmarks, 21, 0, 23);
    AddRecord(bookmarks, 23, 0, 21);
    AddRecord(bookmarks, 25, 1, 23);
    AddRecord(bookmarks, 27, 0, 27);
    counts = bookmarks.CountDescendants(21);
    // From 21 the walk reaches 23, whose child 21 was the start, so it ends with one category and
    // bookmark 25.
    EXPECT_EQ(counts.Categories, 1);
    EXPECT_EQ(counts.Bookmarks, 1);
    EXPECT_EQ(bookmarks.SubtreeCategoryIDs(23), (QList<qint32>{23, 21}));
    EXPECT_EQ(bookmarks.CountDescendants(27).Categories, 0);

    // A repeated category ID is entered once.
    AddRecord(bookmarks, 7, 0, 5);
    counts = bookmarks.CountDescendants(5);
    // Both records numbered 7 hang under 5, but bookmark 9 inside is counted once, which with 11
    // makes two.
    EXPECT_EQ(counts.Categories, 1);
    EXPECT_EQ(counts.Bookmarks, 2);
}

/*
 * Tests the merging of duplicate bookmarks and categories inside an in-memory collection. A fold
 * copies what the duplicates hold into the kept record and returns the IDs that have become
 * superfluous; DeleteRecords then removes those in a separate step. Category folding takes its
 * groups from FindDuplicateCategories and also moves children to the kept category, which can
 * create new duplicates one level down, so finding, folding and deleting are repeated.
 */
#include "cleanup/duplicate_fold.h"

#include "cleanup/category_fold.h"
#include "cleanup/duplicate_finder.h"

#include "cleanup_fixture.h"

#include <gtest/gtest.h>

using lhtest::AddBookmark;
using lhtest::AddCategory;

TEST(DuplicateFold, FoldsTheCopiesIntoTheKeptOneAndLosesNothingElse)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "A");
    TMyBookmarkItem& kept = AddBookmark(c, 10, 1, "http://example.com/", 40010);
    kept.Title = "http://example.com/";
    kept.Keywords = "news, Tech";
    kept.Note = "first note";
    kept.Visits = 3;
    kept.Visited = 45000;
    kept.VisitedAgo = 44000;
    kept.Rating = 2;
    kept.vsStyle = "100";
    kept.Login = "me";
    kept.SiteStatus = 200;
    kept.Size = 1234;
    kept.CanOpen = true;
    kept.UseProxy = true;
    kept.Browser = "2";
    kept.Description = "kept description";
    // A copy by value, so it still holds the old fields after the fold has changed the record
    // itself.
    const TMyBookmarkItem keptBefore = kept;

    TMyBookmarkItem& second = AddBookmark(c, 11, 1, "http://www.example.com", 40001);
    second.Title = "Example";
    second.Keywords = "tech,science , news";
    second.Note = "second note";
    second.Visits = 4;
    second.Visited = 44500;
    second.VisitedAgo = 43000;
    second.Rating = 5;
    second.vsStyle = "001";
    second.vsColor = 255;
    second.Password = "secret";
    second.HotSite = true;
    second.Description = "other description";
    TMyBookmarkItem& third = AddBookmark(c, 12, 1, "http://example.com/#x", 40020);
    third.Note = "first note";  // a repeat
    third.Visits = 1;
    third.Visited = 45500;
    third.Title = "Third";

    // The list may name the kept record and IDs that don't exist: 10 and 99 are both passed in,
    // yet only 11 and 12 come back as ready for deletion.
    const QList<qint32> gone = FoldDuplicates(c, 10, {10, 11, 12, 99}, 46000);
    EXPECT_EQ(gone, (QList<qint32>{11, 12}));
    ASSERT_EQ(c.Count(), 4); // deleting is the caller's part

    const TMyBookmarkItem& folded = c.Items(c.IndexOfID(10));
    // Keywords are trimmed and compared without regard to case, so "tech" and "news" count as
    // present and only "science" is added.
    EXPECT_EQ(folded.Keywords, "news, Tech, science");
    EXPECT_EQ(folded.Note, "first note\r\n\r\nsecond note");
    // The visits add up: 3 + 4 + 1.
    EXPECT_EQ(folded.Visits, 8);
    EXPECT_EQ(folded.Visited, 45500);
    // Of the visit dates set above, 45500 is the latest and 45000, the kept copy's own last visit,
    // comes next.
    EXPECT_EQ(folded.VisitedAgo, 45000);
    EXPECT_EQ(folded.Rating, 5);
    // The style flags are joined position by position: "100" and "001" give "101".
    EXPECT_EQ(folded.vsStyle, "101");
    EXPECT_EQ(folded.vsColor, 255);
    EXPECT_TRUE(folded.HotSite);
    EXPECT_EQ(folded.Created, 40001);
    EXPECT_EQ(folded.Modified, 46000);
    EXPECT_EQ(folded.Title, "Example");      // the kept title was only the address
    EXPECT_EQ(folded.Password, "secret");    // a blank field takes the other's
    // What the kept copy had stays.
    EXPECT_EQ(folded.Login, keptBefore.Login);
    EXPECT_EQ(folded.Description, keptBefore.Description);
    EXPECT_EQ(folded.URL, keptBefore.URL);
    EXPECT_EQ(folded.RootID, keptBefore.RootID);
    EXPECT_EQ(folded.SiteStatus, keptBefore.SiteStatus);
    EXPECT_EQ(folded.Size, keptBefore.Size);
    EXPECT_EQ(folded.Browser, keptBefore.Browser);
    EXPECT_TRUE(folded.CanOpen);
    EXPECT_TRUE(folded.UseProxy);

    // The copies themselves are untouched until deleted.
    EXPECT_EQ(c.Items(c.IndexOfID(11)).Note, "second note");
}

// Few deletions go one by one, many in one pass: both leave the rest in order and findable.
TEST(DuplicateFold, DeleteRecordsKeepsTheRestInOrder)
{
    // With 40 only the IDs 40 and 80 go; with 3 it is 33 of the 98 bookmarks, enough to cover both
    // ways of deleting.
    for (const int every : {40, 3}) {
        TMyBookmark c;
        AddCategory(c, 1, -1, "A");
        QList<qint32> gone, left{1};
        for (qint32 id = 2; id < 100; ++id) {
            AddBookmark(c, id, 1, QStringLiteral("http://example.com/%1").arg(id));
            (id % every == 0 ? gone : left).append(id);
        }
        c.Changed = true;
        DeleteRecords(c, gone);
        QList<qint32> ids;
        for (int i = 0; i < c.Count(); ++i) {
            ids.append(c.Items(i).ID);
            // The lookup by ID must follow the shifted positions, or later calls would reach the
            // wrong record.
            EXPECT_EQ(c.IndexOfID(c.Items(i).ID), i);
        }
        EXPECT_EQ(ids, left) << every;
        EXPECT_EQ(c.IndexOfID(gone.constFirst()), -1);
        // One less than the survivors, because left also contains category 1 itself.
        EXPECT_EQ(c.ChildBookmarkCount(1), left.size() - 1);
        EXPECT_EQ(c.Items(1).URL, "http://example.com/2");
        EXPECT_TRUE(c.Changed);
    }
}

TEST(DuplicateFold, CategoriesFoldIntoTheFirstWithWhatTheyHold)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "News").Note = "mine";
    AddCategory(c, 2, -1, "Tools");
    AddCategory(c, 3, -1, "News").Keywords = "daily";
    AddCategory(c, 4, 3, "World");
    AddBookmark(c, 5, 3, "http://a.example/");
    AddBookmark(c, 6, 1, "http://b.example/");
    AddCategory(c, 7, 1, "World");
    AddBookmark(c, 8, 4, "http://c.example/");
    AddBookmark(c, 9, 7, "http://d.example/");

    // Only 1 and 3 share both name and parent at this point. The "World" categories 4 and 7 still
    // sit under different parents, so this round leaves them alone.
    QList<qint32> gone = FoldCategoryGroups(c, FindDuplicateCategories(c), 46000);
    EXPECT_EQ(gone, (QList<qint32>{3}));
    DeleteRecords(c, gone);
    EXPECT_EQ(c.Items(c.IndexOfID(5)).RootID, 1);
    EXPECT_EQ(c.Items(c.IndexOfID(4)).RootID, 1);
    EXPECT_EQ(c.Items(c.IndexOfID(1)).Note, "mine");
    EXPECT_EQ(c.Items(c.IndexOfID(1)).Keywords, "daily");
    // The two "World" now meet under "News": a second round folds them.
    gone = FoldCategoryGroups(c, FindDuplicateCategories(c), 46000);
    // Category 4 stands before 7 in the collection, so it is the one kept and bookmark 9 moves
    // into it.
    EXPECT_EQ(gone, (QList<qint32>{7}));
    DeleteRecords(c, gone);
    EXPECT_EQ(c.Items(c.IndexOfID(9)).RootID, 4);
    // Bookmarks 5 and 6 lie directly under 1, and 8 and 9 under category 4.
    EXPECT_EQ(c.CountDescendants(1).Bookmarks, 4);
    EXPECT_TRUE(FindDuplicateCategories(c).isEmpty());
}

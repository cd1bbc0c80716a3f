/*
 * Follows bookmarks through a running site check: Begin marks them as StatusChecking and remembers
 * the earlier status, Finish takes one off, TSaveScope shows the earlier values during a save, and
 * RestoreAll puts them back and ends the checks.
 */
#include "web/pending_checks.h"

#include "store/my_bookmark.h"
#include "system/status_text.h"

#include <gtest/gtest.h>

namespace {

class PendingChecksTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (qint32 id : {5, 7, 9}) {
            TMyBookmarkItem& item = bookmarks.Add();
            item.ID = id;
            item.RootType = 1;
            // The status is ten times the ID, so 5 has 50, and a value restored to the wrong
            // bookmark shows.
            item.SiteStatus = id * 10;
        }
    }
    qint32 status(qint32 id) const { return bookmarks.Items(bookmarks.IndexOfID(id)).SiteStatus; }
    void setStatus(qint32 id, qint32 value) { bookmarks.Items(bookmarks.IndexOfID(id)).SiteStatus = value; }

    TMyBookmark bookmarks;
    TPendingChecks pending;
};

TEST_F(PendingChecksTest, BeginTakesEachExistingBookmarkOnce)
{
    // 11 has no bookmark and is left out; in the next call 7 is already pending, so only 9 is new.
    // Three are then pending, and Finish(7) leaves two.
    EXPECT_EQ(pending.Begin(bookmarks, {5, 7, 11}), (QList<qint32>{5, 7}));
    EXPECT_EQ(pending.Begin(bookmarks, {7, 9}), (QList<qint32>{9}));
    EXPECT_EQ(status(5), StatusChecking);
    EXPECT_EQ(status(9), StatusChecking);
    EXPECT_TRUE(pending.Finish(7));
    EXPECT_FALSE(pending.Finish(7)) << "a second answer for the same check is stray";
    EXPECT_EQ(pending.Count(), 2);
}

TEST_F(PendingChecksTest, ASaveSeesTheEarlierStatusAndTheRunningCheckGoesOn)
{
    pending.Begin(bookmarks, {5, 7, 9});
    setStatus(9, 404); // set by hand meanwhile: stays as it is
    {
        // Only entries that still read StatusChecking are put back, so 9 keeps 404 instead of
        // returning to 90. When the block ends, 5 and 7 are marked as checking again.
        const TPendingChecks::TSaveScope scope(pending, &bookmarks);
        EXPECT_EQ(status(5), 50);
        EXPECT_EQ(status(7), 70);
        EXPECT_EQ(status(9), 404);
    }
    EXPECT_EQ(status(5), StatusChecking);
    EXPECT_EQ(status(9), 404);

    pending.RestoreAll(bookmarks);
    EXPECT_EQ(status(5), 50);
    EXPECT_EQ(status(7), 70);
    EXPECT_EQ(status(9), 404);
    EXPECT_EQ(pending.Count(), 0);
}

} // namespace

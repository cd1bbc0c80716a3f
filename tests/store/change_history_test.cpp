/*
 * Checks the undo history of a bookmark collection: changes are described in a TRecordChange,
 * applied through History(), then undone and redone. A change is filled from records read out of
 * the collection, which itself stays as it is until Apply takes the change by move. Snapshots of
 * the records and of the lookup answers are compared with the live collection, so an index left
 * stale by an undo fails as surely as a wrong field. Further tests cover modification times, the
 * step limit, merging of steps with one key, and what ends the history.
 */
#include "store/change_history.h"

#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "store/record_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Both count days. They differ, so a record stamped by Apply can be told from an untouched one by
// its Modified value.
constexpr TDateTime kBefore = 45000.25;
constexpr TDateTime kNow = 46000.5;

// Several fields depend on the ID, so that a record restored with another one's values shows up:
// ID 9 gets 9 visits and a Created time nine days before kBefore.
TMyBookmarkItem& AddRecord(TMyBookmark& bookmarks, qint32 id, quint8 type, qint32 root, const char* title)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = root;
    item.Title = QString::fromUtf8(title);
    item.URL = type == 0 ? QString() : QStringLiteral("https://example.org/%1").arg(id);
    item.Note = QStringLiteral("line 1\nline 2");
    item.Created = kBefore - id;
    item.Modified = kBefore;
    item.Visits = id;
    item.vsStyle = QStringLiteral("000");
    return item;
}

// Categories 3 > 5 > 7 and 15; bookmarks 9 (in 3), 11 (in 5), 13 (in 7), 17 (in 15).
void Fill(TMyBookmark& bookmarks)
{
    // The indexes run from 0 to 7 in this order: 3, 9, 5, 11, 7, 13, 15, 17. The expected indexes
    // and new IDs in the cases depend on this order and on 17 being the highest ID.
    AddRecord(bookmarks, 3, 0, -1, "Top");
    AddRecord(bookmarks, 9, 1, 3, "Nine");
    AddRecord(bookmarks, 5, 0, 3, "Middle");
    AddRecord(bookmarks, 11, 1, 5, "Eleven");
    AddRecord(bookmarks, 7, 0, 5, "Deep");
    AddRecord(bookmarks, 13, 1, 7, "Тринадцать");
    AddRecord(bookmarks, 15, 0, -1, "Other");
    AddRecord(bookmarks, 17, 1, 15, "Seventeen");
}

// The ID has to be in the collection: for one that is missing IndexOfID gives -1, which is no
// index for Items.
const TMyBookmarkItem& Record(const TMyBookmark& bookmarks, qint32 id)
{
    return bookmarks.Items(bookmarks.IndexOfID(id));
}

// Every field of every record in collection order, and what the lookups answer.
struct TState {
    std::vector<TMyBookmarkItem> Records;
    std::vector<int> Lookups;

    explicit TState(const TMyBookmark& bookmarks)
    {
        for (int i = 0; i < bookmarks.Count(); ++i)
            Records.push_back(bookmarks.Items(i));
        // The IDs run from -1, the root of top-level records, to 39, so IDs that no record has are
        // asked about too. Three answers for each of the 41 IDs and the two totals below make 125
        // entries, compared by position.
        for (qint32 id = -1; id < 40; ++id) {
            Lookups.push_back(bookmarks.IndexOfID(id));
            Lookups.push_back(bookmarks.ChildBookmarkCount(id));
            Lookups.push_back(bookmarks.ChildCategories(id).size());
        }
        Lookups.push_back(bookmarks.CategoryCount());
        // Part of the state as well: once an added record is undone, the number it took has to be
        // the next one again.
        Lookups.push_back(bookmarks.NextID());
    }
};

void ExpectSame(const TState& expected, const TMyBookmark& bookmarks, const char* when)
{
    SCOPED_TRACE(when);
    const TState actual(bookmarks);
    // The loop below indexes both lists by the expected size, so a different count has to stop
    // here. The ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(actual.Records.size(), expected.Records.size());
    for (size_t i = 0; i < expected.Records.size(); ++i) {
        for (int f = 0; f < kRecordFieldCount; ++f)
            EXPECT_FALSE(FieldsDiffer(actual.Records[i], expected.Records[i], TRecordField(f)))
                << "record " << i << " field " << f;
    }
    EXPECT_EQ(actual.Lookups, expected.Lookups);
}

TEST(ChangeHistory, UndoRestoresTheStateBeforeAndRedoTheStateAfter)
{
    struct Case {
        const char* name;
        std::function<void(TMyBookmark&, TRecordChange&)> describe;
        std::function<void(const TMyBookmark&)> check; // of the state after
    };
    const Case cases[] = {
        {"edit",
         [](TMyBookmark& b, TRecordChange& c) {
             c.Edit(Record(b, 11)).Title = QStringLiteral("Changed");
             c.Edit(Record(b, 5)).Note = QString();
         },
         [](const TMyBookmark& b) { EXPECT_EQ(Record(b, 11).Title, QStringLiteral("Changed")); }},
        {"add",
         [](TMyBookmark& b, TRecordChange& c) {
             TMyBookmarkItem& category = c.Add();
             // The ID comes from the change, because the collection does not hold the pending
             // records yet: the second NewID below must not give 19 again.
             category.ID = c.NewID(b);
             category.RootID = 15;
             TMyBookmarkItem& bookmark = c.Add();
             bookmark.ID = c.NewID(b);
             bookmark.RootType = 1;
             bookmark.RootID = category.ID;
         },
         [](const TMyBookmark& b) {
             // 19 is two past the highest ID, 17, and index 8 is the place right after the eight
             // records of Fill.
             EXPECT_EQ(b.IndexOfID(19), 8);
             EXPECT_EQ(b.ChildBookmarkCount(19), 1);
         }},
        {"delete a category with what is below it",
         [](TMyBookmark& b, TRecordChange& c) { c.DeleteCategory(b, 5); },
         [](const TMyBookmark& b) {
             // Category 5 takes 11, 7 and 13 with it. What stays is 3, 9, 15 and 17, so 15 moves
             // up from index 6 to index 2.
             EXPECT_EQ(b.Count(), 4);
             EXPECT_EQ(b.IndexOfID(13), -1);
             EXPECT_EQ(b.IndexOfID(15), 2);
         }},
        {"move",
         [](TMyBookmark& b, TRecordChange& c) {
             c.Edit(Record(b, 9)).RootID = 15;
             c.Edit(Record(b, 5)).RootID = 15;
         },
         [](const TMyBookmark& b) {
             EXPECT_EQ(b.ChildBookmarkCount(15), 2);
             // ChildCategories answers with indexes, not IDs: category 5 is still at index 2,
             // since a move changes its root and not its place in the collection.
             EXPECT_EQ(b.ChildCategories(15), (QList<int>{2}));
         }},
        {"mixed",
         [](TMyBookmark& b, TRecordChange& c) {
             c.Delete(Record(b, 17));
             c.Delete(Record(b, 9));
             c.Delete(Record(b, 17));    // named twice: goes once
             // A delete beats an edit of the same record, even if the edit is named after it.
             c.Edit(Record(b, 9)).Title = QStringLiteral("dropped with the record");
             c.Edit(Record(b, 7)).RootID = -1;
             c.Edit(Record(b, 13)).Title = QStringLiteral("first");
             c.Edit(Record(b, 13)).Title = QStringLiteral("second");
             TMyBookmarkItem& added = c.Add(Record(b, 11));
             added.ID = c.NewID(b);
         },
         [](const TMyBookmark& b) {
             // Eight records less 17 and 9, plus the copy of 11, make 7. The copy keeps root 5, so
             // that category holds two bookmarks afterwards.
             EXPECT_EQ(b.Count(), 7);
             EXPECT_EQ(Record(b, 13).Title, QStringLiteral("second"));
             EXPECT_EQ(b.ChildBookmarkCount(5), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMyBookmark bookmarks;
        Fill(bookmarks);
        const TState before(bookmarks);
        TRecordChange change(QString::fromLatin1(c.name));
        c.describe(bookmarks, change);
        const TChangeEffect effect = bookmarks.History().Apply(std::move(change), kNow);
        EXPECT_FALSE(effect.IsEmpty());
        EXPECT_TRUE(bookmarks.Changed);
        c.check(bookmarks);
        const TState after(bookmarks);

        EXPECT_EQ(bookmarks.History().UndoCaption(), QString::fromLatin1(c.name));
        // Cleared by hand, so that the check after Undo shows the undo itself setting the flag and
        // not the Apply before it.
        bookmarks.Changed = false;
        bookmarks.History().Undo();
        EXPECT_TRUE(bookmarks.Changed);
        ExpectSame(before, bookmarks, "undone");
        EXPECT_FALSE(bookmarks.History().CanUndo());
        EXPECT_EQ(bookmarks.History().RedoCaption(), QString::fromLatin1(c.name));
        bookmarks.History().Redo();
        ExpectSame(after, bookmarks, "redone");
        // This undo works from what the redo left behind; a redo that lost the old values would
        // fail here though the first undo passed.
        bookmarks.History().Undo();
        ExpectSame(before, bookmarks, "undone again");
    }
}

// A new title or root sets Modified to the time given to Apply. Visits, visit time, site status
// and size leave it alone, and a Modified written by the edit itself is kept.
TEST(ChangeHistory, EditsStampModifiedExceptVisitsAndCheckResults)
{
    TMyBookmark bookmarks;
    Fill(bookmarks);
    TRecordChange change;
    change.Edit(Record(bookmarks, 9)).Title = QStringLiteral("New title");
    change.Edit(Record(bookmarks, 11)).Visits = 40; // a visit
    TMyBookmarkItem& visited = change.Edit(Record(bookmarks, 13));
    visited.Visited = kNow;
    visited.SiteStatus = 200; // the link check's result
    visited.Size = 1234;
    change.Edit(Record(bookmarks, 17)).Modified = 44000.0; // the edit brings its own time
    change.Edit(Record(bookmarks, 5)).RootID = 15;          // a move is a change too
    bookmarks.History().Apply(std::move(change), kNow);

    EXPECT_EQ(Record(bookmarks, 9).Modified, kNow);
    EXPECT_EQ(Record(bookmarks, 11).Modified, kBefore);
    EXPECT_EQ(Record(bookmarks, 13).Modified, kBefore);
    EXPECT_EQ(Record(bookmarks, 17).Modified, 44000.0);
    EXPECT_EQ(Record(bookmarks, 5).Modified, kNow);
    EXPECT_EQ(Record(bookmarks, 3).Modified, kBefore) << "untouched";

    TRecordChange merged;
    merged.StampModified = false;
    merged.Edit(Record(bookmarks, 3)).Title = QStringLiteral("From elsewhere");
    bookmarks.History().Apply(std::move(merged), kNow);
    EXPECT_EQ(Record(bookmarks, 3).Modified, kBefore);

    // Steps are undone newest first: this one takes back the title of record 3, the next all five
    // edits of the first change together with their times.
    bookmarks.History().Undo();
    bookmarks.History().Undo();
    EXPECT_EQ(Record(bookmarks, 9).Modified, kBefore) << "undo gives the old time back";
}

TEST(ChangeHistory, KeepsTheLastHundredStepsAndANewChangeDropsTheRedoSteps)
{
    TMyBookmark bookmarks;
    Fill(bookmarks);
    std::vector<QString> titles;
    for (int i = 0; i < TChangeHistory::kLimit + 5; ++i) {
        // titles[i] is the title before step i. With five steps over the limit, steps 0 to 4 drop
        // out, so undoing all that is left ends just before step 5, at titles[5], which reads
        // "title 4".
        titles.push_back(Record(bookmarks, 9).Title);
        TRecordChange change(QStringLiteral("step %1").arg(i));
        change.Edit(Record(bookmarks, 9)).Title = QStringLiteral("title %1").arg(i);
        bookmarks.History().Apply(std::move(change), kNow);
    }
    EXPECT_EQ(bookmarks.History().UndoCount(), TChangeHistory::kLimit);
    while (bookmarks.History().CanUndo())
        bookmarks.History().Undo();
    EXPECT_EQ(Record(bookmarks, 9).Title, titles[5]) << "the five oldest steps are gone";
    EXPECT_EQ(bookmarks.History().RedoCount(), TChangeHistory::kLimit);

    // One redo leaves a single step to undo and the others to redo. The new change becomes the
    // second step and discards those others, hence the count of 2 below.
    bookmarks.History().Redo();
    TRecordChange change(QStringLiteral("other"));
    change.Delete(Record(bookmarks, 17));
    bookmarks.History().Apply(std::move(change), kNow);
    EXPECT_FALSE(bookmarks.History().CanRedo());
    EXPECT_EQ(bookmarks.History().UndoCount(), 2);

    TRecordChange nothing(QStringLiteral("nothing"));
    // Naming a record without altering a field gives an empty effect, so the newest caption is
    // still that of the delete.
    nothing.Edit(Record(bookmarks, 9));
    EXPECT_TRUE(bookmarks.History().Apply(std::move(nothing), kNow).IsEmpty());
    EXPECT_EQ(bookmarks.History().UndoCaption(), QStringLiteral("other")) << "a change of nothing is not kept";
}

TEST(ChangeHistory, ResultsOfOneRunUndoAsOneStepWithoutMarkingTheCollectionChanged)
{
    TMyBookmark bookmarks;
    Fill(bookmarks);
    const TState before(bookmarks);
    // Key 7 comes in three passes over two records, so six changes become one step; the two
    // changes with key 8 become another. Each pass adds one "!" to the title: undoing run 8 leaves
    // "Nine!!!", and undoing run 7 takes the other three away at once.
    for (quint64 run : {7, 7, 7, 8}) {
        for (qint32 id : {9, 11}) {
            TRecordChange change(QStringLiteral("Link check"));
            change.MergeKey = run;
            // Keeps Apply from setting Changed. Undo sets it all the same, as the last check
            // shows.
            change.MarksChanged = false;
            TMyBookmarkItem& checked = change.Edit(Record(bookmarks, id));
            checked.SiteStatus = int(run);
            checked.Title += QLatin1Char('!');
            bookmarks.History().Apply(std::move(change), kNow);
        }
    }
    EXPECT_FALSE(bookmarks.Changed);
    EXPECT_EQ(bookmarks.History().UndoCount(), 2);
    bookmarks.History().Undo();
    EXPECT_EQ(Record(bookmarks, 9).Title, QStringLiteral("Nine!!!"));
    bookmarks.History().Undo();
    ExpectSame(before, bookmarks, "both runs undone");
    EXPECT_TRUE(bookmarks.Changed) << "an undo is the user's change";
}

TEST(ChangeHistory, LoadingAnotherCollectionOrAChangePastItEndsTheHistory)
{
    const struct {
        const char* name;
        std::function<void(TMyBookmark&)> act;
    } cases[] = {
        {"load of another file",
         [](TMyBookmark& b) {
             TMyBookmark other;
             Fill(other);
             const QByteArray text = other.SaveToText(QStringLiteral("/tmp/other.dat"));
             // The text loaded next holds the same records as the ones cleared here, so it is the
             // load itself that has to end the history, not a difference in content.
             b.Clear();
             ASSERT_EQ(b.LoadFromText(text), TLoadStatus::Loaded);
         }},
        {"a record deleted past the history", [](TMyBookmark& b) { b.Delete(0); }},
        {"a record added past the history", [](TMyBookmark& b) { b.Add().ID = 99; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMyBookmark bookmarks;
        Fill(bookmarks);
        int notices = 0;
        bookmarks.History().OnChanged = [&notices] { ++notices; };
        TRecordChange change(QStringLiteral("Delete"));
        change.DeleteCategory(bookmarks, 3);
        bookmarks.History().Apply(std::move(change), kNow);
        // Undoing the only step leaves one to redo, and that is the step the act below has to end.
        bookmarks.History().Undo();
        ASSERT_TRUE(bookmarks.History().CanRedo());
        c.act(bookmarks);
        EXPECT_FALSE(bookmarks.History().CanUndo());
        EXPECT_FALSE(bookmarks.History().CanRedo());
        EXPECT_TRUE(bookmarks.History().RedoCaption().isEmpty());
        // Redo may be called with nothing to redo; it then reports an empty effect.
        EXPECT_TRUE(bookmarks.History().Redo().IsEmpty());
        EXPECT_GE(notices, 2);
    }
}

} // namespace

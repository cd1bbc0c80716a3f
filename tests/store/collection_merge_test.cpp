/*
 * Checks MergeCollections, which brings a second collection into the first and returns counts of
 * what that changed. The cases are rows of a table: the records of both sides as short sketches,
 * the expected outcome as one string, and the counts. fill turns sketches into records and
 * described turns the merged collection back into text, so a whole outcome is compared at once.
 * One test checks the outcome, the other merges again with each side and expects nothing more to
 * happen.
 */
#include "store/collection_merge.h"
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

TDateTime minute(int n)
{
    return 46000.0 + n / 1440.0; // a day in 2025, n minutes in
}

// A record as the cases write it; times in minutes. Visits and checks only where a case
// needs them.
struct TRecordSketch {
    int id;
    int type; // 0 category, 1 bookmark
    int root;
    int created;
    // Settles which side wins a record: of 10 and 20 the side at 20 is taken, whether it edits or
    // deletes. At equal times a deletion beats an edit. A later deletion of a category still
    // yields when a bookmark that stays lies in it.
    int modified;
    const char* title;
    bool deleted = false;
    // Visits merge apart from the other fields. With 4 visits at 50 and 40 here and 6 at 45 and 30
    // there, the result is the larger count, 6, and the two latest times, 50 and 45. Status and
    // size come as a pair from the side visited last, here the one at 50.
    int visits = 0;
    int visited = 0;
    int visitedAgo = 0;
    int status = 0;
    int size = 0;
};

void fill(TMyBookmark& collection, std::initializer_list<TRecordSketch> sketches)
{
    for (const TRecordSketch& s : sketches) {
        TMyBookmarkItem& r = collection.Add();
        r.ID = s.id;
        r.RootType = quint8(s.type);
        r.RootID = s.root;
        r.Created = minute(s.created);
        r.Modified = minute(s.modified);
        r.Title = QString::fromLatin1(s.title);
        r.Deleted = s.deleted;
        r.Visits = s.visits;
        // 0 stays 0 and stands for no visit; minute(0) would give 46000, a real time.
        r.Visited = s.visited ? minute(s.visited) : 0;
        r.VisitedAgo = s.visitedAgo ? minute(s.visitedAgo) : 0;
        r.SiteStatus = s.status;
        r.Size = s.size;
    }
}

// Turns minute around. It rounds because n / 1440.0 is often not exact in a double: 50 minutes
// could come back slightly below 50, and a plain cast would make that 49.
int minutesOf(TDateTime t)
{
    return t == 0 ? 0 : int(std::lround((t - 46000.0) * 1440.0));
}

// "id:title@root" per record in collection order; "x" marks a tombstone, visits and checks
// follow when set.
std::string described(const TMyBookmark& collection)
{
    QStringList parts;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& r = collection.Items(i);
        QString part = QStringLiteral("%1:%2@%3").arg(r.ID).arg(r.Title).arg(r.RootID);
        if (r.Deleted)
            part += QLatin1Char('x');
        if (r.Visits || r.SiteStatus)
            part += QStringLiteral(" v%1/%2/%3 s%4/%5")
                        .arg(r.Visits)
                        .arg(minutesOf(r.Visited))
                        .arg(minutesOf(r.VisitedAgo))
                        .arg(r.SiteStatus)
                        .arg(r.Size);
        parts << part;
    }
    return parts.join(QLatin1Char(' ')).toStdString();
}

struct TCase {
    const char* name;
    // An initializer_list refers to its records and does not own them. The arrays behind the lists
    // in kCases live as long as kCases; a TCase copied from a shorter-lived one would be left
    // pointing at nothing.
    std::initializer_list<TRecordSketch> ours;
    std::initializer_list<TRecordSketch> theirs;
    const char* result;
    // Counted as changes to ours. When both sides have a 7, created at 40 and at 41, they are two
    // records: theirs becomes 10, its bookmark 8 follows to root 10, and the counts are 2 added
    // and 1 renumbered.
    TMergeCounts counts;
};

// Equal on both sides, so it favours neither and adds nothing to the counts. It gives the
// bookmarks with root 3 a category to lie in.
const TRecordSketch kCategory{3, 0, -1, 1, 1, "C"};

// For the loop cases, take ours with 11 moved into 3 at minute 30 and theirs with 3 moved into 11
// at minute 20. Keeping both moves would put each inside the other, so the later one gives way: 11
// goes to the top and 3 stays in 11. Swapping the sides has to give the same records; only the
// counts differ, as ours then has 3 in place already.
const TCase kCases[] = {
    {"edit/edit, theirs later", {kCategory, {5, 1, 3, 2, 10, "ours"}},
     {kCategory, {5, 1, 3, 2, 20, "theirs"}}, "3:C@-1 5:theirs@3", {0, 1, 0, 0}},
    {"edit/edit, ours later", {kCategory, {5, 1, 3, 2, 20, "ours"}},
     {kCategory, {5, 1, 3, 2, 10, "theirs"}}, "3:C@-1 5:ours@3", {}},
    {"edit after their deletion stays", {kCategory, {5, 1, 3, 2, 30, "ours"}},
     {kCategory, {5, 1, 3, 2, 20, "", true}}, "3:C@-1 5:ours@3", {}},
    {"their deletion after our edit wins", {kCategory, {5, 1, 3, 2, 20, "ours"}},
     {kCategory, {5, 1, 3, 2, 30, "", true}}, "3:C@-1 5:@3x", {0, 0, 1, 0}},
    {"deletion at the same time as the edit wins", {kCategory, {5, 1, 3, 2, 20, "ours"}},
     {kCategory, {5, 1, 3, 2, 20, "", true}}, "3:C@-1 5:@3x", {0, 0, 1, 0}},
    {"their edit after our deletion comes back", {kCategory, {5, 1, 3, 2, 20, "", true}},
     {kCategory, {5, 1, 3, 2, 30, "theirs"}}, "3:C@-1 5:theirs@3", {1, 0, 0, 0}},
    {"record only theirs is added", {kCategory}, {kCategory, {5, 1, 3, 2, 2, "new"}},
     "3:C@-1 5:new@3", {1, 0, 0, 0}},
    {"add/add with the same ID: theirs renumbered with what lies in it",
     {kCategory, {7, 0, -1, 40, 40, "mine"}},
     {kCategory, {7, 0, -1, 41, 41, "their"}, {8, 1, 7, 42, 42, "in their"}},
     "3:C@-1 7:mine@-1 8:in their@10 10:their@-1", {2, 0, 0, 1}},
    {"move into a category deleted since: the category comes back",
     {kCategory, {11, 0, -1, 3, 30, "", true}, {13, 1, 11, 4, 30, "", true},
      {5, 1, 3, 2, 2, "b"}},
     {kCategory, {11, 0, -1, 3, 3, "D"}, {13, 1, 11, 4, 4, "old"}, {5, 1, 11, 2, 20, "b"}},
     "3:C@-1 11:D@-1 13:@11x 5:b@11", {1, 1, 0, 0}},
    {"their deletion of categories our bookmark moved into yields",
     {kCategory, {11, 0, -1, 3, 3, "D"}, {13, 0, 11, 4, 4, "E"}, {5, 1, 13, 2, 40, "b"}},
     {kCategory, {11, 0, -1, 3, 30, "", true}, {13, 0, 11, 4, 30, "", true},
      {5, 1, 3, 2, 2, "b"}},
     "3:C@-1 11:D@-1 13:E@11 5:b@13", {}},
    {"category deleted on both sides with our bookmark added since comes back bare",
     {kCategory, {11, 0, -1, 3, 20, "", true}, {5, 1, 11, 2, 25, "b"}},
     {kCategory, {11, 0, -1, 3, 30, "", true}}, "3:C@-1 11:@-1 5:b@11", {1, 0, 0, 0}},
    {"their deletion of an empty category holds", {kCategory, {11, 0, -1, 3, 3, "D"}},
     {kCategory, {11, 0, -1, 3, 30, "", true}}, "3:C@-1 11:@-1x", {0, 0, 1, 0}},
    {"moves apart make a loop: the one moved later goes to the top (ours)",
     {kCategory, {11, 0, 3, 3, 30, "D"}}, {{3, 0, 11, 1, 20, "C"}, {11, 0, -1, 3, 3, "D"}},
     "3:C@11 11:D@-1", {0, 2, 0, 0}},
    {"moves apart make a loop: the one moved later goes to the top (theirs)",
     {{3, 0, 11, 1, 20, "C"}, {11, 0, -1, 3, 3, "D"}}, {kCategory, {11, 0, 3, 3, 30, "D"}},
     "3:C@11 11:D@-1", {0, 1, 0, 0}},
    {"visits merge; checks from the side visited later",
     {kCategory, {5, 1, 3, 2, 2, "b", false, 4, 50, 40, 200, 100}},
     {kCategory, {5, 1, 3, 2, 2, "b", false, 6, 45, 30, 404, 7}},
     "3:C@-1 5:b@3 v6/50/45 s200/100", {0, 1, 0, 0}},
    {"visits merge; checks from theirs, visited later",
     {kCategory, {5, 1, 3, 2, 2, "b", false, 4, 50, 40, 200, 100}},
     {kCategory, {5, 1, 3, 2, 2, "b", false, 3, 60, 50, 404, 7}},
     "3:C@-1 5:b@3 v4/60/50 s404/7", {0, 1, 0, 0}},
};

} // namespace

TEST(CollectionMerge, CasesGiveTheExpectedRecordsAndCounts)
{
    for (const TCase& c : kCases) {
        TMyBookmark ours;
        TMyBookmark theirs;
        fill(ours, c.ours);
        fill(theirs, c.theirs);
        const TMergeCounts counts = MergeCollections(ours, theirs);
        EXPECT_EQ(described(ours), c.result) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name << ": " << counts.Added << '/' << counts.Changed
                                    << '/' << counts.Deleted << '/' << counts.Renumbered;
    }
}

// The hard case is the renumbered one: theirs still calls its category 7, and the merge has to
// recognise it in the 10 already there instead of adding it once more.
TEST(CollectionMerge, MergingTheResultAgainWithEitherSideChangesNothing)
{
    for (const TCase& c : kCases) {
        TMyBookmark merged;
        TMyBookmark ours;
        TMyBookmark theirs;
        fill(merged, c.ours);
        fill(ours, c.ours);
        fill(theirs, c.theirs);
        MergeCollections(merged, theirs);
        const std::string result = described(merged);
        for (const TMyBookmark* other : {&theirs, &ours}) {
            // Taken anew before each merge. Comparing the stamp also catches a record rewritten
            // with the values it had, which the text cannot show.
            const auto stamp = merged.ChangeStamp(); // no record was even written
            EXPECT_EQ(MergeCollections(merged, *other), TMergeCounts{}) << c.name;
            EXPECT_EQ(described(merged), result) << c.name;
            EXPECT_EQ(merged.ChangeStamp(), stamp) << c.name;
        }
    }
}

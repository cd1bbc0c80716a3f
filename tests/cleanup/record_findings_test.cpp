/*
 * Exercises the searches that only read the collection and report records worth a look: bookmarks
 * without a real name, categories without bookmarks, and bookmarks whose stored status says moved
 * or dead. Nothing is fetched; the status findings rest on SiteStatus alone. Results are expected
 * in the order of the records.
 */
#include "cleanup/record_findings.h"

#include "cleanup_fixture.h"
#include "system/status_text.h"

#include <gtest/gtest.h>

using lhtest::AddBookmark;
using lhtest::AddCategory;

TEST(RecordFindings, NamelessBookmarks)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "");  // a category is no bookmark
    AddBookmark(c, 2, 1, "http://a.example/").Title = "";
    AddBookmark(c, 3, 1, "http://b.example/").Title = " http://b.example/ ";
    AddBookmark(c, 4, 1, "http://c.example/").Title = "C";
    AddBookmark(c, 5, 1, "http://d.example/").Title = "  ";
    TMyBookmarkItem& gone = AddBookmark(c, 6, 1, "http://e.example/");
    gone.Title = "";
    gone.Deleted = true;
    // A title counts as missing when it is empty, blank, or just the address once trimmed, which
    // is the case for 3. The deleted record 6 is passed over.
    EXPECT_EQ(FindNamelessBookmarks(c), (QList<qint32>{2, 3, 5}));
}

TEST(RecordFindings, EmptyCategoriesAtAnyDepthAndOnLoops)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "holds deep");
    AddCategory(c, 2, 1, "between");
    AddCategory(c, 3, 2, "deep");
    AddBookmark(c, 4, 3, "http://a.example/");
    AddCategory(c, 5, 1, "empty branch");
    AddCategory(c, 6, 5, "empty leaf");
    AddCategory(c, 7, -1, "only a deleted bookmark");
    AddBookmark(c, 8, 7, "http://b.example/").Deleted = true;
    // The search has to end even though following the parents from here never reaches the top
    // level.
    AddCategory(c, 9, 10, "loop a");  // a damaged file: 9 and 10 are each other's parent
    AddCategory(c, 10, 9, "loop b");
    AddCategory(c, 11, 12, "loop c");
    AddCategory(c, 12, 11, "loop d");
    AddBookmark(c, 13, 12, "http://c.example/");
    // Category 5 counts as empty because its only child is empty too, and 7 because a deleted
    // bookmark doesn't count. The loop of 11 and 12 is left out since it holds bookmark 13.
    EXPECT_EQ(FindEmptyCategories(c), (QList<qint32>{5, 6, 7, 9, 10}));
}

TEST(RecordFindings, MovedAndDeadFromTheStoredStatus)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "A");
    // The last two values exceed the signed 32-bit range as literals, hence the casts; they are
    // stored as negative numbers.
    const QList<qint32> statuses{200, 301, 308, 302, 307, 404, 410, 503, 403, 429, 400, StatusRefused,
                                 StatusNameNotResolved, StatusTimedOut, StatusHostNotAnswering, StatusCertificate,
                                 StatusReset, -1, StatusChecking, qint32(0x800C0005u), qint32(0x800C0014u)};
    for (int i = 0; i < statuses.size(); ++i)
        AddBookmark(c, 100 + i, 1, QStringLiteral("http://x%1.example/").arg(i)).SiteStatus = statuses[i];

    QList<QPair<qint32, bool>> moved;
    for (const TMovedBookmark& item : FindMovedBookmarks(c))
        moved.append({item.Status, item.Permanent});
    EXPECT_EQ(moved, (QList<QPair<qint32, bool>>{{301, true}, {308, true}, {302, false}, {307, false}}));

    QList<QPair<qint32, QString>> dead;
    for (const TDeadBookmark& item : FindDeadBookmarks(c))
        dead.append({item.Status, DeadCauseName(item.Cause)});
    // Of the 21 statuses, 12 are dead and 4 moved. The other five, 200, 403, 429, -1 and
    // StatusChecking, belong to neither list, so a page that merely denies access isn't reported
    // as dead.
    const QList<QPair<qint32, QString>> expected{
        {404, "not-found"}, {410, "not-found"}, {503, "server-error"}, {400, "client-error"},
        {StatusRefused, "refused"}, {StatusNameNotResolved, "name-not-resolved"}, {StatusTimedOut, "timed-out"},
        {StatusHostNotAnswering, "timed-out"}, {StatusCertificate, "certificate"}, {StatusReset, "reset"},
        {qint32(0x800C0005u), "name-not-resolved"}, {qint32(0x800C0014u), "other"}};
    EXPECT_EQ(dead, expected);
}

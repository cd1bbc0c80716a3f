/*
 * Checks how a visit changes a bookmark, how a browser text becomes an index, and how a request to
 * open is allowed or refused. The collection tests fill a TMyBookmark in memory through one
 * helper, then reach its records in two ways: RecordVisit takes a position, DecideOpen an ID.
 * Results are read back from the record or from the returned decision.
 */
#include "store/record_visit.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

namespace {

TMyBookmarkItem& AddBookmark(TMyBookmark& collection, qint32 id, const QString& browser, bool canOpen = true)
{
    TMyBookmarkItem& item = collection.Add();
    item.ID = id;
    item.RootType = 1;
    item.RootID = 1;
    item.Title = QStringLiteral("Site %1").arg(id);
    item.URL = QStringLiteral(" http://example.org/%1 ").arg(id);
    item.Browser = browser;
    item.CanOpen = canOpen;
    return item;
}

TEST(RecordVisitTest, TwoVisitsShiftTheLastVisitAndCount)
{
    TMyBookmark collection;
    TMyBookmarkItem& item = AddBookmark(collection, 3, QStringLiteral("0"));
    item.Visited = 10.0;
    // The first call moves 10.0 to VisitedAgo and puts 20.0 in Visited; the second moves the 20.0
    // on and puts 30.0 there.
    RecordVisit(collection, 0, 20.0);
    RecordVisit(collection, 0, 30.0);
    EXPECT_EQ(item.Visits, 2);
    EXPECT_EQ(item.Visited, 30.0);
    EXPECT_EQ(item.VisitedAgo, 20.0);
    // A visit alone does not mark the collection changed, so SaveChangedCollection would not write
    // the file for it.
    EXPECT_FALSE(collection.Changed);

    // With one record only position 0 exists. The others, including 1 just past the end, must be
    // ignored.
    for (int position : {-1, 1, 99})
        RecordVisit(collection, position, 40.0);
    EXPECT_EQ(item.Visits, 2);
}

TEST(RecordVisitTest, BrowserTextGivesTheIndex)
{
    // Outer blanks are tolerated, but a trailing letter spoils the whole text: "2x" gives 0, not
    // 2.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"7", 7}, {"abc", 0}, {"", 0}, {" 2 ", 2}, {"2x", 0},
    };
    for (const auto& [text, index] : cases)
        EXPECT_EQ(BrowserIndexOf(QString::fromLatin1(text)), index) << text;
}

TEST(RecordVisitTest, OpeningDecisions)
{
    TMyBookmark collection;
    AddBookmark(collection, 3, QStringLiteral("abc"));
    AddBookmark(collection, 5, QStringLiteral("2"));
    AddBookmark(collection, 7, QStringLiteral("7"));
    AddBookmark(collection, 9, QStringLiteral("2"), false);

    struct Case {
        qint32 id;
        int progMode;
        TOpenRefusal refusal;
        int browser;
    };
    const Case cases[] = {
        {3, 0, TOpenRefusal::None, DefaultBrowser},
        {3, 1, TOpenRefusal::None, DefaultBrowser},
        {5, 0, TOpenRefusal::None, InternalBrowser},
        {5, 1, TOpenRefusal::InternalInCompactMode, InternalBrowser},
        {7, 0, TOpenRefusal::None, 7},  // opens nothing, still a visit
        {9, 1, TOpenRefusal::Prohibited, InternalBrowser},  // the prohibition is checked first
        {11, 0, TOpenRefusal::NotFound, 0},
        {-1, 0, TOpenRefusal::NotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TOpenDecision decision = DecideOpen(collection, c.id, c.progMode);
        EXPECT_EQ(decision.Refusal, c.refusal);
        // Without a record only the refusal counts, so the 0 in the table is not compared.
        if (c.refusal == TOpenRefusal::NotFound)
            continue;
        EXPECT_EQ(decision.Browser, c.browser);
        EXPECT_EQ(decision.Position, collection.IndexOfID(c.id));
        EXPECT_EQ(decision.Title, QStringLiteral("Site %1").arg(c.id));
    }
}

} // namespace

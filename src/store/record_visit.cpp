/*
 * Updates a record's visit dates and count, and works out from an ID what opening that record
 * would do. DecideOpen only reads the collection: it opens nothing and counts no visit, so
 * recording one is a separate call.
 */
#include "store/record_visit.h"

#include "store/my_bookmark.h"

void RecordVisit(TMyBookmarkItem& item, TDateTime now)
{
    // Saved before Visited is overwritten; the other way round both dates would be now.
    item.VisitedAgo = item.Visited;
    item.Visited = now;
    item.Visits = item.Visits + 1;
}

void RecordVisit(TMyBookmark& collection, int position, TDateTime now)
{
    if (position < 0 || position >= collection.Count())
        return;
    RecordVisit(collection.Items(position), now);
}

int BrowserIndexOf(const QString& browser)
{
    bool isNumber = false;
    const int index = browser.trimmed().toInt(&isNumber);
    // Blanks around the number do not matter: " 2 " gives 2, while "abc" gives DefaultBrowser.
    return isNumber ? index : DefaultBrowser;
}

TOpenDecision DecideOpen(const TMyBookmark& collection, qint32 id, int progMode)
{
    TOpenDecision decision;
    if (id < 0)
        return decision;
    decision.Position = collection.IndexOfID(id);
    if (decision.Position < 0)
        return decision;
    const TMyBookmarkItem& item = collection.Items(decision.Position);
    decision.URL = item.URL;
    decision.Title = item.Title;
    decision.Browser = BrowserIndexOf(item.Browser);
    // Tested first, so a bookmark that is switched off is reported as Prohibited in compact mode
    // too.
    if (!item.CanOpen)
        decision.Refusal = TOpenRefusal::Prohibited;
    else if (decision.Browser == InternalBrowser && progMode == 1)
        decision.Refusal = TOpenRefusal::InternalInCompactMode;
    else
        decision.Refusal = TOpenRefusal::None;
    return decision;
}

/*
 * Fills new records inside a pending change and copies category dialog fields onto a record. Both
 * add functions go through one helper that takes an ID, adds the record and sets the shared
 * starting values; each then sets what its kind needs. The returned reference lets the caller go
 * on filling the record.
 */
#include "store/new_records.h"

#include "store/my_bookmark.h"
#include "store/record_change.h"

namespace {

// The values every new record starts with, whatever its kind.
TMyBookmarkItem& AddBare(TRecordChange& change, const TMyBookmark& collection, quint8 rootType, qint32 rootID,
                         TDateTime now)
{
    const qint32 id = change.NewID(collection);
    TMyBookmarkItem& item = change.Add();
    // The record has no owner until the change is applied, so these key assignments touch no
    // lookup table.
    item.ID = id;
    item.RootType = rootType;
    item.RootID = rootID;
    item.Deleted = false;
    item.Created = now;
    item.Visited = now;
    item.VisitedAgo = now;
    item.Modified = now;
    item.Rating = 0;
    item.Visits = 0;
    // MarkCount counts any style other than "000", so the default empty text would make a new
    // record count as marked.
    item.vsStyle = QStringLiteral("000");
    item.vsColor = 0;
    return item;
}

} // namespace

TMyBookmarkItem& AddNewCategory(TRecordChange& change, const TMyBookmark& collection, qint32 parentID,
                                const TCategoryFields& fields, TDateTime now)
{
    TMyBookmarkItem& item = AddBare(change, collection, 0, parentID, now);
    item.Title = fields.Title;
    item.Note = fields.Note;
    item.Keywords = fields.Keywords;
    item.IconFile = fields.IconFile;
    item.SiteStatus = -1;
    item.CanOpen = true;
    item.HotSite = false;
    item.UseProxy = true;
    item.Size = 0;
    item.SizeAgo = 0;
    return item;
}

TMyBookmarkItem& AddNewBookmark(TRecordChange& change, const TMyBookmark& collection, qint32 categoryID,
                                TDateTime now)
{
    TMyBookmarkItem& item = AddBare(change, collection, 1, categoryID, now);
    // Until the dialog's values arrive: openable, through the proxy, status unknown.
    item.SiteStatus = -1;
    item.CanOpen = true;
    item.UseProxy = true;
    return item;
}

// Only these four fields are written; the ID, parent and dates stay as they were.
void ApplyCategoryEdit(TMyBookmarkItem& category, const TCategoryFields& fields)
{
    category.Title = fields.Title;
    category.IconFile = fields.IconFile;
    category.Note = fields.Note;
    category.Keywords = fields.Keywords;
}

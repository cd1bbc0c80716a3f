#include "store/new_records.h"

#include "store/my_bookmark.h"

namespace {

// The values every new record starts with, whatever its kind.
TMyBookmarkItem& AddBare(TMyBookmark& collection, quint8 rootType, qint32 rootID, TDateTime now)
{
    const qint32 id = collection.NextID();
    TMyBookmarkItem& item = collection.Add();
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
    item.vsStyle = QStringLiteral("000");
    item.vsColor = 0;
    collection.Changed = true;
    return item;
}

} // namespace

TMyBookmarkItem& AddNewCategory(TMyBookmark& collection, qint32 parentID,
                                const TCategoryFields& fields, TDateTime now)
{
    TMyBookmarkItem& item = AddBare(collection, 0, parentID, now);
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

TMyBookmarkItem& AddNewBookmark(TMyBookmark& collection, qint32 categoryID, TDateTime now)
{
    TMyBookmarkItem& item = AddBare(collection, 1, categoryID, now);
    // Until the dialog's values arrive: openable, through the proxy, status unknown.
    item.SiteStatus = -1;
    item.CanOpen = true;
    item.UseProxy = true;
    return item;
}

void ApplyCategoryEdit(TMyBookmarkItem& category, const TCategoryFields& fields, TDateTime now)
{
    category.Title = fields.Title;
    category.IconFile = fields.IconFile;
    category.Modified = now;
    category.Note = fields.Note;
    category.Keywords = fields.Keywords;
}

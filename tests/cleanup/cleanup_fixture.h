#pragma once

#include "store/my_bookmark.h"

#include <QString>

namespace lhtest {

// Adds a category with the given ID under parentID.
inline TMyBookmarkItem& AddCategory(TMyBookmark& collection, qint32 id, qint32 parentID, const QString& title)
{
    TMyBookmarkItem& item = collection.Add();
    item.ID = id;
    item.RootType = 0;
    item.RootID = parentID;
    item.Title = title;
    item.vsStyle = QStringLiteral("000");
    return item;
}

// Adds a bookmark with the given ID and address to a category, created on day `created`.
inline TMyBookmarkItem& AddBookmark(TMyBookmark& collection, qint32 id, qint32 categoryID, const QString& url,
                                    TDateTime created = 40000)
{
    TMyBookmarkItem& item = collection.Add();
    item.ID = id;
    item.RootType = 1;
    item.RootID = categoryID;
    item.URL = url;
    item.Title = QStringLiteral("page %1").arg(id);
    item.Created = created;
    item.vsStyle = QStringLiteral("000");
    item.SiteStatus = -1;
    return item;
}

} // namespace lhtest

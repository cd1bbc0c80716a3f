#include "exchange/imported_tree.h"

#include "platform/huge_page_heap.h"
#include "store/my_bookmark.h"

namespace {

TDateTime KnownOr(TDateTime value, TDateTime now)
{
    return value != 0 ? value : now;
}

TMyBookmarkItem& AddRecord(TMyBookmark& collection, const TImportedNode& node, qint32 rootID,
                           TDateTime now)
{
    const qint32 id = collection.NextID();
    TMyBookmarkItem& item = collection.Add();
    item.ID = id;
    item.RootType = node.IsFolder ? 0 : 1;
    item.RootID = rootID;
    item.Deleted = false;
    item.Created = KnownOr(node.Created, now);
    item.Visited = KnownOr(node.Visited, now);
    item.VisitedAgo = item.Visited;
    item.Modified = KnownOr(node.Modified, now);
    item.Title = node.Title;
    item.URL = node.URL;
    item.Note = node.Note;
    item.Keywords = node.Keywords;
    item.Browser = node.Browser;
    item.IconFile = QStringLiteral("0");
    item.Rating = 0;
    item.Visits = 0;
    item.SiteStatus = -1;
    item.vsStyle = QStringLiteral("000");
    item.vsColor = 0;
    item.CanOpen = true;
    item.UseProxy = true;
    item.HotSite = false;
    return item;
}

void AddChildren(TMyBookmark& collection, const TImportedNode& folder, qint32 folderID,
                 TDateTime now, TImportCounts& counts, THugePageHeap& heap)
{
    constexpr int kAdviseEvery = 1024;
    for (const TImportedNode& child : folder.Children) {
        const qint32 id = AddRecord(collection, child, folderID, now).ID;
        if ((counts.Categories + counts.Bookmarks) % kAdviseEvery == 0)
            heap.Advise();
        if (child.IsFolder) {
            ++counts.Categories;
            AddChildren(collection, child, id, now, counts, heap);
        } else {
            ++counts.Bookmarks;
        }
    }
}

void Count(const TImportedNode& node, TImportCounts& counts)
{
    for (const TImportedNode& child : node.Children) {
        if (child.IsFolder) {
            ++counts.Categories;
            Count(child, counts);
        } else {
            ++counts.Bookmarks;
        }
    }
}

} // namespace

TImportCounts CountImported(const TImportedNode& node)
{
    TImportCounts counts;
    Count(node, counts);
    return counts;
}

TImportCounts AddImportedTree(TMyBookmark& collection, const TImportedNode& top, TDateTime now)
{
    TImportedNode topFolder;
    topFolder.IsFolder = true;
    topFolder.Title = top.Title;
    topFolder.Note = top.Note;
    topFolder.Keywords = top.Keywords;
    topFolder.Browser = top.Browser;
    topFolder.Created = top.Created;
    topFolder.Modified = top.Modified;
    topFolder.Visited = top.Visited;
    TImportCounts counts;
    const qint32 topID = AddRecord(collection, topFolder, -1, now).ID;
    ++counts.Categories;
    // A large import fills much fresh heap, as a database load does.
    constexpr qint64 kBytesPerRecord = 512;
    const TImportCounts below = CountImported(top);
    THugePageHeap heap(kBytesPerRecord * (below.Categories + below.Bookmarks));
    AddChildren(collection, top, topID, now, counts, heap);
    collection.Changed = true;
    return counts;
}

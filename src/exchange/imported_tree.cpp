#include "exchange/imported_tree.h"

#include "exchange/imported_records.h"
#include "platform/huge_page_heap.h"
#include "store/my_bookmark.h"

namespace {

void Walk(const TImportedNode& folder, TImportSink& sink)
{
    for (const TImportedNode& child : folder.Children) {
        if (child.IsFolder) {
            sink.OpenFolder(child);
            Walk(child, sink);
            sink.CloseFolder();
        } else {
            sink.Link(child);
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

TImportedNode OwnFieldsOf(const TImportedNode& node, bool isFolder)
{
    TImportedNode fields;
    fields.IsFolder = isFolder;
    fields.Title = node.Title;
    fields.URL = node.URL;
    fields.Note = node.Note;
    fields.Keywords = node.Keywords;
    fields.Browser = node.Browser;
    fields.Created = node.Created;
    fields.Modified = node.Modified;
    fields.Visited = node.Visited;
    return fields;
}

TImportCounts CountImported(const TImportedNode& node)
{
    TImportCounts counts;
    Count(node, counts);
    return counts;
}

TImportCounts AddImportedTree(TMyBookmark& collection, const TImportedNode& top, TDateTime now)
{
    // A large import fills much fresh heap, as a database load does.
    constexpr qint64 kBytesPerRecord = 512;
    constexpr int kAdviseEvery = 1024;
    const TImportCounts below = CountImported(top);
    THugePageHeap heap(kBytesPerRecord * (below.Categories + below.Bookmarks));
    int added = 0;
    TImportedRecords records(collection.NextID(), now, [&](const TMyBookmarkItem& record) {
        collection.Add() = record;
        if (++added % kAdviseEvery == 0)
            heap.Advise();
    });
    // The top category is the source's folder without an address of its own.
    TImportedNode topFolder = OwnFieldsOf(top, true);
    topFolder.URL.clear();
    records.OpenFolder(topFolder);
    Walk(top, records);
    records.CloseFolder();
    collection.Changed = true;
    return records.Counts();
}

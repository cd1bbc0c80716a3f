#include "exchange/imported_tree.h"

#include "exchange/import_error.h"
#include "exchange/imported_records.h"
#include "platform/huge_page_heap.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"

#include <algorithm>
#include <vector>

namespace {

// Hands everything below the folder to the sink in order, without recursion: the depth of a
// tree costs heap here, never stack.
void Walk(const TImportedNode& top, TImportSink& sink)
{
    struct TFrame {
        const TImportedNode* Folder;
        std::size_t Next;
    };
    std::vector<TFrame> open{{&top, 0}};
    while (!open.empty()) {
        TFrame& frame = open.back();
        if (frame.Next == frame.Folder->Children.size()) {
            open.pop_back();
            if (!open.empty())
                sink.CloseFolder();
            continue;
        }
        const TImportedNode& child = frame.Folder->Children[frame.Next++];
        if (child.IsFolder) {
            sink.OpenFolder(child);
            open.push_back({&child, 0});
        } else {
            sink.Link(child);
        }
    }
}

// Counts what the walk hands on, and how deep it goes.
class TCountingSink : public TImportSink {
public:
    void OpenFolder(const TImportedNode&) override
    {
        ++Counts.Categories;
        Deepest = std::max(Deepest, ++m_depth);
    }
    void Link(const TImportedNode&) override { ++Counts.Bookmarks; }
    void CloseFolder() override { --m_depth; }

    TImportCounts Counts;
    int Deepest = 0;

private:
    int m_depth = 0;
};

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
    TCountingSink counting;
    Walk(node, counting);
    return counting.Counts;
}


TImportCounts AddImportedTree(TMyBookmark& collection, const TImportedNode& top, TDateTime now,
                              const QString& caption)
{
    // A large import fills much fresh heap, as a database load does.
    constexpr qint64 kBytesPerRecord = 512;
    constexpr int kAdviseEvery = 1024;
    TCountingSink below;
    Walk(top, below);
    if (below.Deepest > kMaxImportDepth)
        throw TooDeeplyNested(top.Title);
    THugePageHeap heap(kBytesPerRecord * (below.Counts.Categories + below.Counts.Bookmarks));
    int added = 0;
    TRecordChange change(caption);
    TImportedRecords records(collection.NextID(), now, [&](const TMyBookmarkItem& record) {
        change.Add(record);
        if (++added % kAdviseEvery == 0)
            heap.Advise();
    });
    // The top category is the source's folder without an address of its own.
    TImportedNode topFolder = OwnFieldsOf(top, true);
    topFolder.URL.clear();
    records.OpenFolder(topFolder);
    Walk(top, records);
    records.CloseFolder();
    collection.History().Apply(std::move(change), now);
    return records.Counts();
}

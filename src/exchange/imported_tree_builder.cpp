#include "exchange/imported_tree_builder.h"

#include "platform/huge_page_heap.h"

namespace {

// The node's own fields; its children (if any) are not the builder's to copy.
TImportedNode EntryOf(const TImportedNode& node, bool isFolder)
{
    TImportedNode entry;
    entry.IsFolder = isFolder;
    entry.Title = node.Title;
    entry.URL = node.URL;
    entry.Note = node.Note;
    entry.Keywords = node.Keywords;
    entry.Browser = node.Browser;
    entry.Created = node.Created;
    entry.Modified = node.Modified;
    entry.Visited = node.Visited;
    return entry;
}

} // namespace

TImportedTreeBuilder::TImportedTreeBuilder(THugePageHeap* heap)
    : m_heap(heap)
{
}

void TImportedTreeBuilder::OpenFolder(const TImportedNode& folder)
{
    if (m_open.empty()) {
        m_top = EntryOf(folder, true);
        m_open.push_back(&m_top);
        return;
    }
    m_open.push_back(&add(EntryOf(folder, true)));
}

void TImportedTreeBuilder::Link(const TImportedNode& link)
{
    add(EntryOf(link, false));
}

void TImportedTreeBuilder::CloseFolder()
{
    if (!m_open.empty())
        m_open.pop_back();
}

TImportedNode& TImportedTreeBuilder::add(TImportedNode&& node)
{
    constexpr int kAdviseEvery = 1024;
    if (m_heap && ++m_added % kAdviseEvery == 0)
        m_heap->Advise();
    if (m_open.empty()) {
        // Entries before any folder: the top takes them.
        m_top.IsFolder = true;
        m_open.push_back(&m_top);
    }
    std::vector<TImportedNode>& children = m_open.back()->Children;
    children.push_back(std::move(node));
    return children.back();
}

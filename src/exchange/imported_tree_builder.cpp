/*
 * Grows one nested tree from a run of folder and link calls, using a stack of pointers to the open
 * folders whose last entry receives each new node.
 */
#include "exchange/imported_tree_builder.h"

#include "exchange/imported_tree.h"
#include "platform/huge_page_heap.h"

TImportedTreeBuilder::TImportedTreeBuilder(THugePageHeap* heap)
    : m_heap(heap)
{
}

void TImportedTreeBuilder::OpenFolder(const TImportedNode& folder)
{
    if (m_open.empty()) {
        m_top = OwnFieldsOf(folder, true);
        m_open.push_back(&m_top);
        return;
    }
    m_open.push_back(&add(OwnFieldsOf(folder, true)));
}

void TImportedTreeBuilder::Link(const TImportedNode& link)
{
    add(OwnFieldsOf(link, false));
}

void TImportedTreeBuilder::CloseFolder()
{
    // A close with nothing open is ignored.
    if (!m_open.empty())
        m_open.pop_back();
}

TImportedNode& TImportedTreeBuilder::add(TImportedNode&& node)
{
    constexpr int kAdviseEvery = 1024;
    // Nodes are counted only when a heap was given, so the advice comes at node 1024, 2048 and so
    // on.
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

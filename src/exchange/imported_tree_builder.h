#pragma once

#include "exchange/import_sink.h"

#include <vector>

class THugePageHeap;

// Builds the tree a reader streams: the first folder opened is the top node, everything
// else lands below it as opened. A preview and the window's import work on that tree.
class TImportedTreeBuilder : public TImportSink {
public:
    // heap, when given, is advised as the tree grows.
    explicit TImportedTreeBuilder(THugePageHeap* heap = nullptr);

    void OpenFolder(const TImportedNode& folder) override;
    void Link(const TImportedNode& link) override;
    void CloseFolder() override;

    TImportedNode Take() { return std::move(m_top); }

private:
    TImportedNode& add(TImportedNode&& node);

    THugePageHeap* m_heap;
    TImportedNode m_top;
    // The folders open now, outermost first. Only the last child of a folder can be open,
    // so growing a folder's children never moves an open one.
    std::vector<TImportedNode*> m_open;
    int m_added = 0;
};

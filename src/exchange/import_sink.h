#pragma once

#include "exchange/imported_tree.h"

// Where a reader hands what it finds, in the source's order: a folder opens, its folders and
// links follow, it closes. A node's own Children are never looked at. A reader that fails
// midway throws; what the sink received so far must then be dropped.
class TImportSink {
public:
    virtual ~TImportSink() = default;
    virtual void OpenFolder(const TImportedNode& folder) = 0;
    virtual void Link(const TImportedNode& link) = 0;
    virtual void CloseFolder() = 0;
};

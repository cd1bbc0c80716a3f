#pragma once

#include "system/tdatetime.h"

#include <QString>

#include <vector>

class TMyBookmark;

// One folder or link read from a foreign bookmark source (a favorites folder, a hotlist, a
// browser's bookmark file), before it joins the collection. The window's import builds the
// whole tree first, so a preview and an import show exactly the same thing and a source that
// fails to read adds nothing; a reader may also stream its entries (see TImportSink).
struct TImportedNode {
    bool IsFolder = false;
    QString Title;
    QString URL;
    QString Note;
    QString Keywords;
    QString Browser;
    // 0 means "not known": the import takes the current time.
    TDateTime Created = 0;
    TDateTime Modified = 0;
    TDateTime Visited = 0;
    std::vector<TImportedNode> Children;
};

struct TImportCounts {
    int Categories = 0;
    int Bookmarks = 0;
};

// The node's own fields, without its children, as a folder or a link.
TImportedNode OwnFieldsOf(const TImportedNode& node, bool isFolder);

// Counts the folders and links below (not including) the node.
TImportCounts CountImported(const TImportedNode& node);

// Adds the folder as a new top-level category and everything below it, parents before their
// contents and in the reader's order, each record with the next free ID and the import
// defaults (dates now unless the node knows them, empty texts, icon "0", no visits, status
// -1, no marks, openable, through the proxy), as one change with that caption. Returns what
// was added, the top category included. A tree deeper than kMaxImportDepth throws
// TImportError and adds nothing.
TImportCounts AddImportedTree(TMyBookmark& collection, const TImportedNode& top, TDateTime now,
                              const QString& caption = QString());

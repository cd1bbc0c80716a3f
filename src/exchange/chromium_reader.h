#pragma once

#include "exchange/imported_tree.h"

#include <QString>

// The "Bookmarks" file of a Chromium or Chrome profile (JSON): the bookmark bar, other and
// mobile folders, each a folder under the top one (an empty one is left out). date_added and
// date_last_used (microseconds since 1601) become Created and Visited.
// The top folder gets `title`. Throws TImportError naming the file when it cannot be read
// or is not such a file.
TImportedNode ReadChromiumBookmarks(const QString& path, const QString& title);

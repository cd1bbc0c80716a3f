#pragma once

#include "exchange/imported_tree.h"

#include <QString>

// The bookmarks of a Firefox profile's places.sqlite: the menu, toolbar, other and mobile
// folders (an empty one is left out), each a folder under the top one. A running Firefox
// locks the file and keeps recent changes in its write-ahead log, so the file is read from
// a private copy taken together with its -wal and -shm files, opened read-only; the copy
// (owner-only, see MakePrivateCopyFolder) is removed afterwards. A bookmark without a title of its own takes the page's title; tags
// become keywords; separators and place: queries are left out. The top folder gets
// `title`. Throws TImportError naming the file when it cannot be read.
TImportedNode ReadFirefoxPlaces(const QString& path, const QString& title);

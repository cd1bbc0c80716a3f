#pragma once

#include <QByteArray>

class TMyBookmark;

// The collection as a Netscape bookmark file (categories as folders, bookmarks with their
// titles and addresses), for feeding the same data to other bookmark tools.
QByteArray NetscapeBookmarkFile(const TMyBookmark& bookmarks);

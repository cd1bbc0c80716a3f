#pragma once

#include "web/collected_links.h"

#include <QStringList>

// The addresses of the open tabs of the user's browsers, read from the session files their
// profiles keep while they run (Firefox's recovery.jsonlz4, Chromium's and Chrome's
// session files), also of profiles that hold no bookmarks. A profile without such a file
// contributes nothing.
struct TOpenTabs {
    QList<TCollectedLink> Links; // offerable addresses only, each with its profile's title as
                                 // source and the page's title
    QStringList Skipped;         // titles of the profiles whose session file did not read
};

TOpenTabs ReadOpenTabs();

#pragma once

#include "exchange/imported_tree.h"

#include <QList>
#include <QString>

// A bookmark source of today's browsers: a Firefox profile's places.sqlite, a Chromium or
// Chrome profile's "Bookmarks" file, or a Netscape bookmark file.
enum class TBrowserKind { Firefox, Chromium, Netscape };

struct TBrowserSource {
    TBrowserKind Kind = TBrowserKind::Netscape;
    QString Title;  // the name of the category it is imported under
    QString Path;
};

// The browser profiles of the user: Firefox's (~/.mozilla/firefox, as profiles.ini lists
// them), then Chromium's and Google Chrome's (~/.config/chromium, ~/.config/google-chrome).
// Each is titled after its browser, with the profile's name in parentheses when that browser
// has several.
QList<TBrowserSource> FindBrowserSources();

// A browser profile folder, titled as FindBrowserSources titles it.
struct TBrowserProfile {
    TBrowserKind Kind = TBrowserKind::Firefox;
    QString Title;
    QString Folder;
};

// Every profile folder of those browsers, also those that hold no bookmark file yet (a
// profile's open tabs are there all the same). Titled as above, counting these profiles.
QList<TBrowserProfile> FindBrowserProfiles();

// A file the user picked, of the kind its content shows (an SQLite database is Firefox's,
// a JSON text Chromium's, anything else a Netscape file). Titled after the browser, a
// Netscape file after its name without the extension.
TBrowserSource BrowserSourceOfFile(const QString& path);

// The source's tree, under a top folder with the source's title. Throws TImportError.
TImportedNode ReadBrowserSource(const TBrowserSource& source);

#pragma once

#include <QString>

namespace lhtest {

// Browser profiles in the current test home, laid out as the browsers keep them.

// Adds a profile to ~/.mozilla/firefox/profiles.ini; with places, also an (empty) places.sqlite
// in its folder. Returns that file's path.
QString AddFirefoxProfile(const QString& name, const QString& folder, bool places = true);

// Adds a profile folder with its "Preferences" and, with bookmarks, a "Bookmarks" file holding
// one link to ~/.config/<browser>/, and its name to the browser's "Local State". Returns the
// Bookmarks file's path.
QString AddChromiumProfile(const QString& browser, const QString& folder, const QString& name,
                           bool bookmarks = true);

} // namespace lhtest

#pragma once

#include "store/file_key.h"

#include <QString>

class TMyBookmark;

// Files of the older form kept the collection password as their first line, inside the
// file; it was checked with letters A to Z matching without regard to case, every other
// character equal.
bool SamePasswordText(const QString& a, const QString& b);

// A collection read from a file of the older form with a password: seals it with that
// password from now on (FileKey), forgets the password line and marks the collection
// changed, so that the next save writes the sealed form. False when there was nothing to
// upgrade. Throws TStoreError when the key cannot be made.
bool UpgradeOlderPassword(TMyBookmark& collection, const TKdfLimits& limits = TKdfLimits::Default());

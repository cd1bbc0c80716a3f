#pragma once

#include "exchange/imported_tree.h"

#include <QString>

// Shortcut files larger than this are not shortcuts someone made; they are skipped unread.
inline constexpr qint64 kMaxShortcutFileSize = 64 * 1024;

// A favorites folder as one tree: the top folder "Internet Explorer", then each sub-folder
// (Browser "0") and each ".url" shortcut file (any case; titled with its name without the
// extension, its address the URL of [InternetShortcut], else "no path"), in the order the
// file system lists them. Names beginning with "." are left out, and so are links to folders,
// so a link back up the tree cannot make the walk endless. An unreadable or missing folder
// gives the top folder alone. Folders nested deeper than kMaxImportDepth are left out.
TImportedNode ReadFavoritesFolder(const QString& folder);

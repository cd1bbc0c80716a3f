#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The program's own images of the two views.

// imlRoot: the category icons; a category's IconFile number is a position in it.
const QList<QIcon>& CategoryImages();
// imlRaiting: positions 0-4 the five rating images, then (TStatusImage) checking,
// no answer, OK, other answer and failed.
const QList<QIcon>& RatingImages();
// The generic bookmark icon (position 0 of the row image list) and the focus marker.
QIcon GenericBookmarkIcon();
// The program's own icon (window, tray, dialogs).
QIcon AppIcon();
QIcon FocusMarkerIcon();
// One of the program's own 16x16 images by name (resources/icons/panels/<name>.png).
QIcon PanelImage(const QString& name);

// The small icon the desktop shows for a path: a few shell-folder names (DESKTOP,
// RECYCLE BIN, MY COMPUTER, ...) give their folder's icon; an existing file or a "file://"
// address its type's icon; an existing folder the folder icon; any other non-empty path
// the icon of web pages. Empty for an empty path.
QIcon ShellIconOf(const QString& path);

#pragma once

#include <QIcon>
#include <QString>

class TMyBookmarkItem;

// The icon a bookmark row shows: a local file's type icon, else the site icon file (the
// record's IconFile, else the host's file in the icon folder).
struct TRowIcon {
    QIcon Icon;           // null: the row shows no icon of its own
    bool Generic = false; // a web address without an icon file of its own: the generic icon
    QString Failure;      // a broken icon file, said for the user; the file was removed
};

TRowIcon RowIconOf(const TMyBookmarkItem& item, const QString& icoFolder);

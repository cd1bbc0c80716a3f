#pragma once

#include "store/load_status.h"
#include "store/my_bookmark.h"

#include <QByteArray>
#include <QString>

// The database file on disk: the plain text of TDatabaseWriter, encrypted as a whole.
// A collection with a FileKey is sealed in the outer layer of TSealWriter around that text.
class TDatabaseFile {
public:
    // password: for a sealed file that the collection's FileKey does not fit; may be null.
    static TLoadStatus Load(TMyBookmark& bookmarks, const QString& path, const QByteArray& key,
                            TMyBookmark::THeaderLines* header, const TPassword* password);
    // Atomic: the file is replaced only once the whole new content is written. A new file
    // is readable and writable by its owner only; an existing one keeps its permissions.
    static void Save(const TMyBookmark& bookmarks, const QString& path, const QByteArray& key,
                     const QString& appFile);
};

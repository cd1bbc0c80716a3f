#pragma once

#include <QString>

class TMyBookmark;
class TUnreadableGuard;

// The backup path of a database: its extension replaced by ".bak" (".bak" appended when
// the file name has none). Folder names are never touched.
QString BackupPath(const QString& databasePath);

// The save routine of the database: when the collection changed, keeps an unreadable
// original (guard), copies the current file to its backup (when createBackup; sealed like
// the collection), writes the
// collection and clears Changed. Returns false when nothing had changed, or when the
// collection awaits its password (nothing of the file is loaded). Throws
// std::runtime_error (TStoreError for the write) on failure; Changed then stays set.
bool SaveChangedCollection(TMyBookmark& collection, const QString& path, const QString& key,
                           bool createBackup, TUnreadableGuard& guard);

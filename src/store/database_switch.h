#pragma once

#include "store/load_status.h"

#include <QString>

class TMyBookmark;

// Rules of the commands that switch, create and clear database files.

// Both paths name the same file (after making them absolute and following links).
bool SameDatabaseFile(const QString& a, const QString& b);

// The name chosen for a new database: ".dat" appended when the file name has no extension.
QString WithDatabaseExtension(const QString& path);

// One line about the database file: its name, a blank, its size as text, a blank, its date
// and time; line breaks removed.
QString DatabaseDescription(const QString& path);

// Writes a database with no records and no password to the path (atomically). Throws
// TStoreError when it cannot be written.
void WriteEmptyDatabase(const QString& path, const QString& key);

// Clears the database file at `path`. Only when that file is the current database
// (`currentPath`) is the current collection emptied and reloaded from it, so that a later
// save cannot carry the cleared content over another file, nor the old records back over
// the cleared one; the current file is first copied to its backup (BackupPath). Returns true when the current collection was reloaded. Throws
// TStoreError when the file cannot be written or does not read back.
bool ClearDatabaseFile(TMyBookmark& current, const QString& currentPath, const QString& path,
                       const QString& key);

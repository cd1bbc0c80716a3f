#pragma once

#include <QString>

#include <functional>

// Flushes a folder's entries to disk (fsync of the folder itself). A file renamed into a
// folder is only sure to survive a power loss once the folder is flushed too. False when
// the folder cannot be opened or flushed (some file systems do not flush folders); the
// file written is not at risk for that, so callers may go on.
bool SyncFolder(const QString& folder);

// The folder of a file just written, flushed as SyncFolder does.
bool SyncFolderOf(const QString& filePath);

// Tests watch the flushes through this (called with the folder's absolute path before each
// flush); an empty function stops watching.
void SetFolderSyncObserver(std::function<void(const QString& folder)> observer);

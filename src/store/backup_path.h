#pragma once

#include <QString>

// Copies the database file to its backup atomically: the old backup is replaced only once
// the new copy is complete, so a failed copy leaves the previous backup as it was. The copy
// gets the database file's permissions (owner-only for our files). Throws TStoreError,
// naming both files and the reason, when the copy cannot be made.
void MakeBackupCopy(const QString& databasePath, const QString& backupPath);

#pragma once

#include <QString>

class TFileKey;

// The backup of a database whose collection is sealed with the key: a sealed file is
// copied as it is; a file not yet sealed (no password before, or the older form that kept
// the password inside) is sealed on the way, so no copy the program makes is readable
// without the password. Atomic; throws TStoreError as MakeBackupCopy does.
void MakeSealedBackupCopy(const QString& databasePath, const QString& backupPath, const TFileKey& key);

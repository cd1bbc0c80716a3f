/*
 * Saves a changed collection in a fixed order: the guard sees the path first, then the backup is
 * copied, then the file is written. A step that throws leaves the later ones undone.
 */
#include "store/database_save.h"

#include "store/backup_path.h"
#include "store/my_bookmark.h"
#include "store/sealed_copy.h"
#include "store/store_error.h"
#include "store/unreadable_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BackupPath(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension: "/a/.store" gives "/a/.store.bak", while
    // "/a/my.db.dat" gives "/a/my.db.bak".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = databasePath.left(databasePath.size() - name.size());
    return folder + base + QStringLiteral(".bak");
}

bool SaveChangedCollection(TMyBookmark& collection, const QString& path, const QString& key,
                           bool createBackup, TUnreadableGuard& guard)
{
    // Nothing of a sealed file is loaded before its password: nothing may replace it.
    if (!collection.Changed || collection.AwaitsPassword)
        return false;
    guard.KeepBeforeWrite(path);
    if (createBackup && QFileInfo::exists(path)) {
        // The old backup is replaced only by a complete copy.
        if (collection.FileKey)
            MakeSealedBackupCopy(path, BackupPath(path), *collection.FileKey);
        else
            MakeBackupCopy(path, BackupPath(path));
    }
    collection.SaveToFile(path, key, path);
    // Reached only when SaveToFile did not throw, so a failed save can be tried again.
    collection.Changed = false;
    return true;
}

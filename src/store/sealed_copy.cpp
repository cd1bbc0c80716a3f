/*
 * Copies a database to its backup, sealing it on the way if it does not look sealed yet. The plain
 * file is read in blocks, passed through a TSealWriter and written to a QSaveFile, which takes the
 * backup's place only at commit; a failure before that leaves an older backup as it was.
 */
#include "store/sealed_copy.h"

#include "store/backup_path.h"
#include "store/sealed_file.h"
#include "store/store_error.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const QString& source, const QString& backup, const QString& reason)
{
    throw TStoreError(QStringLiteral("Cannot copy %1 to the backup %2: %3").arg(source, backup, reason));
}

} // namespace

void MakeSealedBackupCopy(const QString& databasePath, const QString& backupPath, const TFileKey& key)
{
    if (IsSealedFile(databasePath)) {
        MakeBackupCopy(databasePath, backupPath);
        return;
    }
    QFile source(databasePath);
    if (!source.open(QIODevice::ReadOnly))
        fail(databasePath, backupPath, source.errorString());
    QSaveFile target(backupPath);
    if (!target.open(QIODevice::WriteOnly))
        fail(databasePath, backupPath, target.errorString());
    // Set before anything is written, so the content does not first land in a file with wider
    // permissions.
    target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TSealWriter seal(key, &target);
    if (!seal.Begin())
        fail(databasePath, backupPath, target.errorString());
    constexpr qint64 Chunk = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(Chunk);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            fail(databasePath, backupPath, source.errorString());
        // Without an error an empty block is just the end of the file, and the loop stops.
        if (block.isEmpty())
            break;
        if (seal.write(block) != block.size())
            fail(databasePath, backupPath, target.errorString());
    }
    // The order matters: Finish writes the last piece with the final tag, and TSealReader rejects
    // a file that lacks it.
    if (!seal.Finish() || !target.commit())
        fail(databasePath, backupPath, target.errorString());
}

/*
 * Copies the database block by block into a QSaveFile, which stays apart from the old backup until
 * commit puts it in place. Each failure goes through fail, which throws, so nothing after a failed
 * step runs.
 */
#include "store/backup_path.h"

#include "platform/atomic_file.h"
#include "store/store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const QString& source, const QString& backup, const QString& reason)
{
    throw TStoreError(QStringLiteral("Cannot copy %1 to the backup %2: %3").arg(source, backup, reason));
}

} // namespace

void MakeBackupCopy(const QString& databasePath, const QString& backupPath)
{
    QFile source(databasePath);
    if (!source.open(QIODevice::ReadOnly))
        fail(databasePath, backupPath, source.errorString());
    QSaveFile target(backupPath);
    // Unbuffered: a write that fails reports the system's reason at once (see WriteWhole).
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(databasePath, backupPath, target.errorString());
    target.setPermissions(source.permissions());
    constexpr qint64 Chunk = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(Chunk);
        if (block.isEmpty()) {
            // An empty read without an error counts as the end of the file, so the loop cannot
            // spin when atEnd still promises more.
            if (source.error() == QFileDevice::NoError)
                break;
            target.cancelWriting();
            fail(databasePath, backupPath, source.errorString());
        }
        if (!WriteWhole(target, block.constData(), block.size())) {
            // Taken before cancelWriting, so the message carries the reason of the failed write
            // itself.
            const QString reason = target.errorString();
            target.cancelWriting();
            fail(databasePath, backupPath, reason);
        }
    }
    if (!target.commit())
        fail(databasePath, backupPath, target.errorString());
}

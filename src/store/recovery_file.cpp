/*
 * Writes bookmarks to a fallback file and finds that file again later. Writing and finding go
 * through the same two places in the same order, first the database's folder, then the state
 * folder, with one file name made by recoveryName.
 */
#include "store/recovery_file.h"

#include "platform/app_paths.h"
#include "store/database_switch.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString recoveryName(const QString& databasePath)
{
    // Only the last suffix is dropped: "my.links.dat" gives "my.links.recovered.dat".
    return QFileInfo(databasePath).completeBaseName() + QStringLiteral(".recovered.dat");
}

void writeOwnerOnly(const TMyBookmark& bookmarks, const QString& path, const QString& databasePath,
                    const QString& key)
{
    bookmarks.SaveToFile(path, key, databasePath);
    // An older recovery file would otherwise keep whatever permissions it had.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString RecoveryPathBeside(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(recoveryName(databasePath));
}

QString RecoveryPathInStateFolder(const QString& databasePath)
{
    // The two parts are joined with no separator between them, so UserStateFolder has to end with
    // one.
    return UserStateFolder() + recoveryName(databasePath);
}

QString WriteRecoveryFile(const TMyBookmark& bookmarks, const QString& databasePath, const QString& key)
{
    const QString beside = RecoveryPathBeside(databasePath);
    try {
        writeOwnerOnly(bookmarks, beside, databasePath, key);
        return beside;
    } catch (const TStoreError& besideError) {
        // Reached only after a TStoreError; any other exception leaves at once without a second
        // try. The first error stays in scope so that its message can be joined to the second.
        const QString state = RecoveryPathInStateFolder(databasePath);
        try {
            QDir().mkpath(QFileInfo(state).absolutePath());
            // The owner needs the execute bit on a folder to reach the files in it.
            QFile::setPermissions(QFileInfo(state).absolutePath(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            writeOwnerOnly(bookmarks, state, databasePath, key);
            return state;
        } catch (const TStoreError& stateError) {
            throw TStoreError(besideError.Message() + QStringLiteral("; ") + stateError.Message());
        }
    }
}

QString FindRecoveryFile(const QString& databasePath, const QString& key,
                         const std::shared_ptr<const TFileKey>& fileKey)
{
    const QString beside = RecoveryPathBeside(databasePath);
    // Taken by its name and place alone, without being opened, so a key that does not fit is not
    // noticed here.
    if (QFileInfo(beside).isFile())
        return beside;
    const QString state = RecoveryPathInStateFolder(databasePath);
    if (!QFileInfo(state).isFile())
        return {};
    // Databases of the same name in other folders share the state folder's name.
    TMyBookmark probe;
    probe.FileKey = fileKey;
    TMyBookmark::THeaderLines header;
    // The file is loaded into a temporary collection just to learn its header. An exception from
    // the load goes on to the caller instead of counting as "no file".
    probe.LoadFromFile(state, key, &header);
    return SameDatabaseFile(header.AppFile, databasePath) ? state : QString();
}

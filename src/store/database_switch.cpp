/*
 * Compares, names, describes and empties database files. Clearing first compares the target with
 * the current path: another file is just overwritten, while the current one is backed up,
 * overwritten and loaded again, so memory and disk agree.
 */
#include "store/database_switch.h"

#include "store/backup_path.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"
#include "system/file_info.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QString comparable(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so the cleaned absolute path
    // stands in.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

bool SameDatabaseFile(const QString& a, const QString& b)
{
    // A blank path names no file, so two blank ones do not match.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return comparable(a) == comparable(b);
}

QString WithDatabaseExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // ".store" becomes ".store.dat", since its only dot is at index 0; "a.db" stays.
    return name.lastIndexOf(QLatin1Char('.')) > 0 ? path : path + QStringLiteral(".dat");
}

QString DatabaseDescription(const QString& path)
{
    const TFileInfo info = GetFileInfo(path);
    const QString when = QLocale::system().toString(DateTimeToQt(info.Modified), QLocale::ShortFormat);
    QString text = QFileInfo(path).fileName() + QLatin1Char(' ') + info.SizeText + QLatin1Char(' ') + when;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

void WriteEmptyDatabase(const QString& path, const QString& key)
{
    const TMyBookmark empty;
    empty.SaveToFile(path, key, path);
}

bool ClearDatabaseFile(TMyBookmark& current, const QString& currentPath, const QString& path,
                       const QString& key)
{
    if (!SameDatabaseFile(path, currentPath)) {
        WriteEmptyDatabase(path, key);
        return false;
    }
    // The bookmarks in use are kept as the backup; no copy, no clearing.
    if (QFileInfo::exists(path))
        MakeBackupCopy(path, BackupPath(path));
    WriteEmptyDatabase(path, key);
    // Loading appends records, so the old ones must go first.
    current.Clear();
    current.CollectionPassword.clear();
    current.FileKey.reset();
    const TLoadStatus status = current.LoadFromFile(path, key);
    // By now the file is overwritten and the old records have left memory; what was on disk before
    // remains in the backup.
    if (status != TLoadStatus::Loaded)
        throw TStoreError(QStringLiteral("The cleared database file %1 does not read back (%2)")
                              .arg(path, QString::fromLatin1(LoadStatusName(status))));
    // The collection now is what the file holds.
    current.Changed = false;
    return true;
}

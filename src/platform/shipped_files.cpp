/*
 * Lists the files of a folder by name pattern and copies those a target folder lacks.
 * InstallMissingFiles takes its names from MatchingFileNames and passes each absent one to
 * CopyFileAtomically, whose false result only leaves the name out of the returned list.
 */
#include "platform/shipped_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

bool CopyFileAtomically(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file and puts it in place at commit. Giving up on a short
    // write therefore leaves no partial file under the target name, which a later run would take
    // for present.
    if (target.write(bytes) != bytes.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace

QStringList MatchingFileNames(const QString& folder, const QStringList& patterns)
{
    // QDir takes an empty path as the current directory, which would otherwise be listed.
    if (folder.trimmed().isEmpty())
        return {};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

QStringList InstallMissingFiles(const QString& shippedFolder, const QString& targetFolder,
                                const QStringList& patterns)
{
    QStringList copied;
    if (shippedFolder.isEmpty() || targetFolder.trimmed().isEmpty())
        return copied;
    const QDir target(targetFolder);
    if (!target.exists() && !QDir().mkpath(target.absolutePath()))
        return copied;
    const QDir source(shippedFolder);
    if (source.absolutePath() == target.absolutePath())
        return copied;
    for (const QString& name : MatchingFileNames(shippedFolder, patterns)) {
        if (QFile::exists(target.filePath(name)))
            continue;
        if (CopyFileAtomically(source.filePath(name), target.filePath(name)))
            copied << name;
    }
    return copied;
}

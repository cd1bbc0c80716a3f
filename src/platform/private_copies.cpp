/*
 * Makes folders for private copies and clears those whose maker has ended. The process id in the
 * folder name links the two: MakePrivateCopyFolder writes it, and RemoveDeadPrivateCopies reads it
 * back and asks the system about it.
 */
#include "platform/private_copies.h"

#include "platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("copy-");

// "copy-<pid>-XXXXXX": the process id of the maker.
qint64 MakerOf(const QString& name)
{
    // "copy-4711-a8Kd2x" gives 4711; a name of another form gives -1.
    static const QRegularExpression pattern(QStringLiteral("^copy-(\\d+)-"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

bool ProcessRuns(qint64 pid)
{
    // An id too large for pid_t would be cut down to that of some other process. Zero and negative
    // ids address process groups in kill().
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString PrivateCopiesFolder()
{
    const QString folder = RuntimeFolder() + QStringLiteral("linkhoard-copies");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + '/';
}

std::unique_ptr<QTemporaryDir> MakePrivateCopyFolder()
{
    RemoveDeadPrivateCopies();
    // QTemporaryDir makes its folder owner-only (0700).
    return std::make_unique<QTemporaryDir>(PrivateCopiesFolder() + kPrefix + QString::number(::getpid())
                                           + QStringLiteral("-XXXXXX"));
}

void RemoveDeadPrivateCopies()
{
    // Built here because PrivateCopiesFolder() would create the folder.
    const QString folder = RuntimeFolder() + QStringLiteral("linkhoard-copies");
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        // Folders without a readable process id are left alone.
        const qint64 maker = MakerOf(name);
        if (maker > 0 && !ProcessRuns(maker))
            QDir(folder + '/' + name).removeRecursively();
    }
}

#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

TFileWriteError::TFileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

void SaveFileAtomically(const QString& path, const QByteArray& data, TFileAccess access)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw TFileWriteError(path, QStringLiteral("the folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TFileWriteError(path, file.errorString());
    // Set on the temporary file, so the content is never readable by others, not even
    // for a moment.
    if (access == TFileAccess::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size())
        throw TFileWriteError(path, file.errorString());
    // A small file sits in the device's buffer until now; a failure to write it out must
    // stop the commit, which would otherwise put the cut-off file in place (Qt 6.4).
    if (!file.flush())
        throw TFileWriteError(path, file.errorString());
    if (!file.commit())
        throw TFileWriteError(path, file.errorString());
}

/*
 * Writes a whole file through a temporary one, so the target name holds either the old content or
 * the complete new one. Each failing step becomes a TFileWriteError carrying the path and the
 * device's reason.
 */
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

bool WriteWhole(QIODevice& device, const char* data, qint64 length)
{
    // After 4 of 10 bytes are taken, the next call offers the remaining 6. A length of zero
    // succeeds without a write.
    while (length > 0) {
        const qint64 written = device.write(data, length);
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return true;
}

void SaveFileAtomically(const QString& path, const QByteArray& data, TFileAccess access)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw TFileWriteError(path, QStringLiteral("the folder cannot be made"));
    // Until commit() renames the temporary file, leaving by an exception discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw TFileWriteError(path, file.errorString());
    // Set on the temporary file, so the content is never readable by others, not even
    // for a moment.
    if (access == TFileAccess::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!WriteWhole(file, data.constData(), data.size()))
        throw TFileWriteError(path, file.errorString());
    if (!file.commit())
        throw TFileWriteError(path, file.errorString());
}

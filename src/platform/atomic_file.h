#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

#include <stdexcept>

// A file that could not be written; what() reads "Cannot write <path>: <reason>".
class TFileWriteError : public std::runtime_error {
public:
    TFileWriteError(const QString& path, const QString& reason);

    const QString& Path() const { return m_path; }
    const QString& Reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

enum class TFileAccess {
    Usual,     // a new file as the umask allows; a replaced file keeps its permissions
    OwnerOnly, // 0600, also when an existing file is replaced
};

// Writes all the bytes, again after a short write: the system tells why a write stops (a
// full disk, say) only on the call that writes nothing, so that call's error is the one the
// device then reports. Open the file Unbuffered, so the reason is never lost in a buffer
// flushed later. False when a write fails.
bool WriteWhole(QIODevice& device, const char* data, qint64 length);

// Writes the whole file atomically (QSaveFile), making its folder when missing. Throws
// TFileWriteError when anything fails; an older file of that name is then left as it was.
void SaveFileAtomically(const QString& path, const QByteArray& data, TFileAccess access);

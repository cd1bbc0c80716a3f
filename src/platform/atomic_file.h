#pragma once

#include <QByteArray>
#include <QString>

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

// Writes the whole file atomically (QSaveFile), making its folder when missing. Throws
// TFileWriteError when anything fails; an older file of that name is then left as it was.
void SaveFileAtomically(const QString& path, const QByteArray& data, TFileAccess access);

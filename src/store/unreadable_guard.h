#pragma once

#include <QString>

// Keeps a database file that exists but could not be read from being written over
// unasked: before the first write to that path the original is copied beside it as
// "<name>.unreadable" (or "<name>.unreadable.N" when that name is taken).
class TUnreadableGuard {
public:
    // The file at path did not decrypt, authenticate or decode.
    void MarkUnreadable(const QString& path);
    void Clear();
    bool IsArmed() const { return !m_path.isEmpty(); }
    QString MarkedPath() const { return m_path; }

    // Call before every write to path. When path is the marked file and it still exists,
    // copies it to a free keep name, disarms and returns the copy's path; otherwise
    // returns an empty text. Throws std::runtime_error when the copy cannot be made, so
    // that the caller does not go on with the write.
    QString KeepBeforeWrite(const QString& path);

    // The first of "<path>.unreadable", "<path>.unreadable.1", ... that names no file.
    static QString FreeKeepName(const QString& path);

private:
    QString m_path;
};

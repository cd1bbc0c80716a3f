#pragma once

#include <QByteArray>
#include <QString>

// Bookmark files larger than this are refused unread: no browser writes one, and the whole
// file is held while it is read.
inline constexpr qint64 kMaxImportFileBytes = qint64(1) << 30;

// The whole content of a bookmark file, read into memory: a file another program cuts short
// or rewrites meanwhile yields what was read, never a fault as a mapping of it would. Throws
// TImportError naming the file and the reason when it cannot be read or is larger than
// kMaxImportFileBytes.
QByteArray ReadImportSourceFile(const QString& path);

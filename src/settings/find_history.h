#pragma once

#include <QString>
#include <QStringList>

// The texts searched for before, newest first, kept in "find.ini" in the program folder.

inline constexpr int kFindHistoryLimit = 50;

QString FindHistoryPath(); // AppFolder + "find.ini"

// One text per line. UTF-16 (either byte order) or UTF-8 with a byte-order mark, else 8-bit
// text in the system code page; blank lines are skipped. A missing or unreadable file is an
// empty history.
QStringList LoadFindHistory(const QString& path);
QStringList ParseFindHistory(const QByteArray& bytes);

// Writes UTF-16 little-endian with a byte-order mark, lines ended by CR LF, atomically.
// Throws std::runtime_error when the file cannot be written; the old file is then unchanged.
void SaveFindHistory(const QString& path, const QStringList& texts);

// The history after a confirmed search: the text goes first unless an entry is the same text
// without regard to case (then the order stays); blank texts are not kept; at most
// kFindHistoryLimit texts.
QStringList AddToFindHistory(const QStringList& history, const QString& text);

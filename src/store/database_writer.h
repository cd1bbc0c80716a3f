#pragma once

#include <QByteArray>
#include <QString>

class TMyBookmark;

// The plain content of a database file: the password line, the program line, the database
// path, then a block of 30 lines per record not flagged Deleted; UTF-8, CR LF after every
// line, two zero bytes at the end.
class TDatabaseWriter {
public:
    static QByteArray Write(const TMyBookmark& bookmarks, const QString& appFile);
};

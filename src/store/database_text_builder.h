#pragma once

#include "system/tdatetime.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstring>

class TMyBookmarkItem;
struct TFieldLead;

// Writes the plain text of a database file into one growing buffer through a cursor: the
// password line, the program line, the database path, a block of 30 lines per record, two
// zero bytes at the end. UTF-8, CR LF after every line. Saving 100,000 records is mostly
// this, so no temporary string is made per field. A streaming writer takes the text out in
// pieces (Data, Size, Clear); a whole-text writer takes it at the end (Take).
class TDatabaseTextBuilder {
public:
    explicit TDatabaseTextBuilder(qsizetype expected);

    void Header(const QString& collectionPassword, const QString& appFile);
    // A record flagged Deleted is left out.
    void Record(const TMyBookmarkItem& record);
    void End();

    char* Data() { return m_out.data(); }
    qsizetype Size() const { return m_at - m_out.constData(); }
    // Forgets what was written; the buffer is kept for what comes next.
    void Clear() { m_at = m_out.data(); }
    QByteArray Take();

private:
    void Raw(const char* text, qsizetype length)
    {
        Room(length);
        std::memcpy(m_at, text, size_t(length));
        m_at += length;
    }
    void Raw(const char* text);
    void Text(QStringView text);
    void Number(qint64 value);
    void Flag(bool value);
    void Date(TDateTime value);
    void Field(int key);
    void EndLine();
    // Makes room for `length` more bytes; inline, as it runs for every piece of every line.
    void Room(qsizetype length)
    {
        if (m_end - m_at < length)
            Grow(length);
    }
    void Grow(qsizetype length);

    QByteArray m_out;
    char* m_at;
    char* m_end;
    const TFieldLead* m_leads; // " KEY=" of every field
};

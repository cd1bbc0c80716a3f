#pragma once

#include "system/tdatetime.h"

#include <QByteArray>
#include <QString>

// Appends one JSON object on one line to a buffer, keys in the order they are added (scripts
// reading a dump see the fields in file order). Texts go out as UTF-8 in one pass over
// their UTF-16, without a copy per field: a dump writes millions of them.
class TJsonWriter {
public:
    explicit TJsonWriter(QByteArray& out);

    // `key` is plain ASCII without quotes or backslashes.
    TJsonWriter& Text(const char* key, const QString& value);
    TJsonWriter& Number(const char* key, qint64 value);
    TJsonWriter& Flag(const char* key, bool value);
    // Local "YYYY-MM-DDTHH:MM:SS", seconds cut (not rounded) as the date's own text is.
    TJsonWriter& Date(const char* key, TDateTime value);
    // Closes the object and its line.
    void End();

private:
    void Key(const char* key);

    QByteArray& m_out;
    bool m_first = true;
};

// The text a dump gives a date (also for dates outside the fast path's years).
QByteArray DateTimeText(TDateTime value);

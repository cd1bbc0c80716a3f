#pragma once

#include <QByteArray>
#include <QString>

// Builds one JSON object on one line, keys in the order they are added (scripts reading
// the dump see the fields in file order).
class TJsonWriter {
public:
    TJsonWriter& Text(const char* key, const QString& value);
    TJsonWriter& Number(const char* key, qint64 value);
    TJsonWriter& Flag(const char* key, bool value);
    // The object, closed, with a line feed.
    QByteArray Line() const;

private:
    void Key(const char* key);

    QByteArray m_body;
};

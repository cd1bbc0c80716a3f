#include "cli/json_writer.h"

namespace {

void AppendString(QByteArray& out, const QByteArray& utf8)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out.append("\\u00").append(hex[(c >> 4) & 0xf]).append(hex[c & 0xf]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

} // namespace

void TJsonWriter::Key(const char* key)
{
    if (!m_body.isEmpty())
        m_body.append(',');
    AppendString(m_body, key);
    m_body.append(':');
}

TJsonWriter& TJsonWriter::Text(const char* key, const QString& value)
{
    Key(key);
    AppendString(m_body, value.toUtf8());
    return *this;
}

TJsonWriter& TJsonWriter::Number(const char* key, qint64 value)
{
    Key(key);
    m_body.append(QByteArray::number(value));
    return *this;
}

TJsonWriter& TJsonWriter::Flag(const char* key, bool value)
{
    Key(key);
    m_body.append(value ? "true" : "false");
    return *this;
}

QByteArray TJsonWriter::Line() const
{
    return '{' + m_body + "}\n";
}

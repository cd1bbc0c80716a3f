/*
 * Builds one JSON object in a caller's byte buffer, a member at a time, and turns date values into
 * text. The constructor writes the opening brace, the typed methods go through Key for the comma
 * and the name before they append a value, and End closes the line, so it has to be the last call.
 * Strings are escaped straight from UTF-16 into the buffer, with a second route through Qt's UTF-8
 * encoder for text with a lone surrogate. Dates are formatted by arithmetic where that covers them
 * and by Qt otherwise.
 */
#include "cli/json_writer.h"

#include "system/civil_date.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes the escaped UTF-8 of `units` at `p`; returns the end, or nullptr when the text
// holds a surrogate that is not part of a pair (Qt's own encoder decides those).
char* EscapeUtf16(const char16_t* units, qsizetype size, char* p)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            switch (u) {
            case u'"': *p++ = '\\'; *p++ = '"'; break;
            case u'\\': *p++ = '\\'; *p++ = '\\'; break;
            case u'\n': *p++ = '\\'; *p++ = 'n'; break;
            case u'\r': *p++ = '\\'; *p++ = 'r'; break;
            case u'\t': *p++ = '\\'; *p++ = 't'; break;
            default:
                if (u < 0x20) {
                    std::memcpy(p, "\\u00", 4);
                    p[4] = kHex[u >> 4];
                    p[5] = kHex[u & 0xf];
                    p += 6;
                } else {
                    *p++ = char(u);
                }
            }
        } else if (u < 0x800) {
            *p++ = char(0xc0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (u < 0xd800 || u > 0xdfff) {
            *p++ = char(0xe0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (u < 0xdc00 && i + 1 < size && units[i + 1] >= 0xdc00 && units[i + 1] <= 0xdfff) {
            // A pair is joined before encoding: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The ++i also consumes the low half, so the loop does not meet it again.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(units[++i]) - 0xdc00);
            *p++ = char(0xf0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3f));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        } else {
            // What was written so far is abandoned; the caller starts again from the opening
            // quote.
            return nullptr;
        }
    }
    return p;
}

// Makes the same escapes on bytes that are already UTF-8. Bytes from 0x80 up pass unchanged;
// without the unsigned cast they would be negative where char is signed and be taken for control
// characters.
char* EscapeUtf8(const QByteArray& utf8, char* p)
{
    for (const char c : utf8) {
        switch (c) {
        case '"': *p++ = '\\'; *p++ = '"'; break;
        case '\\': *p++ = '\\'; *p++ = '\\'; break;
        case '\n': *p++ = '\\'; *p++ = 'n'; break;
        case '\r': *p++ = '\\'; *p++ = 'r'; break;
        case '\t': *p++ = '\\'; *p++ = 't'; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                std::memcpy(p, "\\u00", 4);
                p[4] = kHex[(c >> 4) & 0xf];
                p[5] = kHex[c & 0xf];
                p += 6;
            } else {
                *p++ = c;
            }
        }
    }
    return p;
}

void AppendString(QByteArray& out, const QString& value)
{
    // At most 6 bytes per UTF-16 unit (a control character's escape), plus the quotes.
    const qsizetype start = out.size();
    // The escapers write through a bare pointer with no bounds check, so the worst case is
    // reserved first and the surplus cut at the end. A letter and a line feed reserve 14 bytes and
    // use 5.
    out.resize(start + 2 + value.size() * 6);
    char* p = out.data() + start;
    *p++ = '"';
    char* end = EscapeUtf16(reinterpret_cast<const char16_t*>(value.constData()), value.size(), p);
    if (!end) {
        // The UTF-8 may be longer than the UTF-16 count, so the room is measured again. That
        // resize can move the buffer, which is why p is taken afresh, just after the quote already
        // written.
        const QByteArray utf8 = value.toUtf8();
        out.resize(start + 2 + utf8.size() * 6);
        p = out.data() + start + 1;
        end = EscapeUtf8(utf8, p);
    }
    *end++ = '"';
    out.resize(end - out.constData());
}

// The value must be 0 to 99, as nothing here checks it; the result points past the two digits for
// the next write.
char* TwoDigits(char* p, int value)
{
    *p++ = char('0' + value / 10);
    *p++ = char('0' + value % 10);
    return p;
}

// The date-time's text in `text` (19 characters), by calendar arithmetic; false for the
// years that arithmetic does not cover here.
bool FastDateTimeText(TDateTime value, char* text)
{
    // Local time is what the value already is: no time zone is consulted. The day and the
    // milliseconds are taken as DateTimeToQt takes them.
    constexpr double kMsPerDay = 86400000.0;
    constexpr qint64 kEpochToUnixDays = 25569; // 1899-12-30 to 1970-01-01
    // NaN and infinities are turned away before any conversion to an integer. The limit in days
    // also sends dates from around the year 9840 to the slower route.
    if (!std::isfinite(value) || std::fabs(value) > 2900000)
        return false;
    // The fraction counts forward from midnight even in a negative value: -1.25 is day -1,
    // 1899-12-29, at 06:00. The cap on ms keeps a fraction that rounds up to a full day from
    // printing as 24:00:00.
    const double whole = std::trunc(value);
    const qint64 ms = std::min<qint64>(std::llround(std::fabs(value - whole) * kMsPerDay), 86399999);
    const TCivilDate date = CivilFromDays(qint64(whole) - kEpochToUnixDays);
    if (date.Year < 1 || date.Year > 9999)
        return false;
    const int seconds = int(ms / 1000);
    // The year goes out as two pairs, 1987 as 19 and 87; the range check above keeps both pairs
    // within two digits.
    char* p = TwoDigits(TwoDigits(text, date.Year / 100), date.Year % 100);
    *p++ = '-';
    p = TwoDigits(p, date.Month);
    *p++ = '-';
    p = TwoDigits(p, date.Day);
    *p++ = 'T';
    p = TwoDigits(p, seconds / 3600);
    *p++ = ':';
    p = TwoDigits(p, seconds / 60 % 60);
    *p++ = ':';
    TwoDigits(p, seconds % 60);
    return true;
}

} // namespace

QByteArray DateTimeText(TDateTime value)
{
    // The 19 characters carry no terminating zero, so the length is passed along with them.
    char text[19];
    if (FastDateTimeText(value, text))
        return QByteArray(text, sizeof text);
    return DateTimeToQt(value).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
}

TJsonWriter::TJsonWriter(QByteArray& out)
    : m_out(out)
{
    m_out.append('{');
}

void TJsonWriter::Key(const char* key)
{
    if (!m_first)
        m_out.append(',');
    m_first = false;
    m_out.append('"').append(key).append("\":");
}

TJsonWriter& TJsonWriter::Text(const char* key, const QString& value)
{
    Key(key);
    AppendString(m_out, value);
    return *this;
}

TJsonWriter& TJsonWriter::Number(const char* key, qint64 value)
{
    Key(key);
    char digits[24];
    // to_chars ignores the locale and adds no terminator. The longest qint64 takes 20 characters
    // with its sign, so the 24 always suffice.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, result.ptr - digits);
    return *this;
}

TJsonWriter& TJsonWriter::Flag(const char* key, bool value)
{
    Key(key);
    m_out.append(value ? "true" : "false");
    return *this;
}

TJsonWriter& TJsonWriter::Date(const char* key, TDateTime value)
{
    Key(key);
    char text[19];
    m_out.append('"');
    // The usual case is copied from the stack without making a QByteArray for each date.
    if (FastDateTimeText(value, text))
        m_out.append(text, sizeof text);
    else
        m_out.append(DateTimeText(value));
    m_out.append('"');
    return *this;
}

void TJsonWriter::End()
{
    m_out.append("}\n");
}

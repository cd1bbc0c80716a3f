/*
 * Replaces character references in a text with the characters they stand for, in one pass from
 * left to right. DecodeHtmlEntities finds each "&" with a near ";" and hands what lies between to
 * AppendReference, which chooses between the name table and the number parser. The helpers append
 * to the output only when they return true, so on false the caller can write the "&" as plain
 * text.
 */
#include "exchange/html_entities.h"

#include "web/page_decoding.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct TNamedReference {
    std::string_view Name;
    char16_t Character;
};

// Sorted by name for a binary search.
constexpr std::array<TNamedReference, 61> kNamed = {{
    {"AElig", 0x00C6}, {"Aring", 0x00C5}, {"Auml", 0x00C4}, {"Ouml", 0x00D6}, {"Uuml", 0x00DC},
    {"aelig", 0x00E6}, {"amp", u'&'},     {"apos", u'\''},  {"aring", 0x00E5}, {"auml", 0x00E4},
    {"bdquo", 0x201E}, {"brvbar", 0x00A6}, {"bull", 0x2022}, {"ccedil", 0x00E7}, {"cent", 0x00A2},
    {"copy", 0x00A9},  {"curren", 0x00A4}, {"dagger", 0x2020}, {"deg", 0x00B0},  {"eacute", 0x00E9},
    {"egrave", 0x00E8}, {"euro", 0x20AC},  {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE},
    {"gt", u'>'},      {"hellip", 0x2026}, {"iexcl", 0x00A1}, {"iquest", 0x00BF}, {"laquo", 0x00AB},
    {"ldquo", 0x201C}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", u'<'},      {"macr", 0x00AF},
    {"mdash", 0x2014}, {"micro", 0x00B5},  {"middot", 0x00B7}, {"nbsp", 0x00A0}, {"ndash", 0x2013},
    {"not", 0x00AC},   {"ordf", 0x00AA},   {"ordm", 0x00BA},  {"ouml", 0x00F6},  {"para", 0x00B6},
    {"plusmn", 0x00B1}, {"pound", 0x00A3}, {"quot", u'"'},    {"raquo", 0x00BB}, {"rdquo", 0x201D},
    {"reg", 0x00AE},   {"rsaquo", 0x203A}, {"rsquo", 0x2019}, {"sect", 0x00A7},  {"shy", 0x00AD},
    {"sup1", 0x00B9},  {"sup2", 0x00B2},   {"sup3", 0x00B3},  {"szlig", 0x00DF}, {"trade", 0x2122},
    {"yen", 0x00A5},
}};

// The lookup in AppendNamed relies on this order, so a misplaced entry stops the build. Capitals
// sort before small letters: "Uuml" stands before "aelig".
static_assert(std::is_sorted(kNamed.begin(), kNamed.end(),
                             [](const TNamedReference& a, const TNamedReference& b) { return a.Name < b.Name; }));

// Also the size of the buffer in AppendNamed; a longer name added to the table would never be
// found.
constexpr qsizetype kLongestName = 8;
// How far past the "&" the ";" is looked for, itself included, so a body has at most 9 characters.
// "#x10FFFF", the highest code point, needs 8.
constexpr qsizetype kLongestReference = 10;

bool AppendNamed(QStringView name, QString& out)
{
    if (name.size() > kLongestName)
        return false;
    char ascii[kLongestName];
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The table is plain ASCII, and narrowing a wider character to char could turn it into a
        // false match.
        if (name[i].unicode() > 0x7F)
            return false;
        ascii[i] = char(name[i].unicode());
    }
    const std::string_view key(ascii, size_t(name.size()));
    const auto found = std::lower_bound(kNamed.begin(), kNamed.end(), key,
                                        [](const TNamedReference& entry, std::string_view k) { return entry.Name < k; });
    if (found == kNamed.end() || found->Name != key)
        return false;
    out += QChar(found->Character);
    return true;
}

bool AppendNumber(QStringView digits, int base, QString& out)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    char32_t code = digits.toUInt(&ok, base);
    if (!ok)
        return false;
    if (code >= 0x80 && code < 0xA0) {
        // Numbers 128-159 name control characters in Unicode but windows-1252 characters in HTML.
        out += DecodeText(QByteArray(1, char(code)), QByteArrayLiteral("windows-1252"));
        return true;
    }
    // Zero, surrogate halves and values past the Unicode range become the replacement character,
    // and the reference still counts as read.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    // Codes above 0xFFFF become a surrogate pair in the output.
    out += QString::fromUcs4(&code, 1);
    return true;
}

// The body comes without "&" and ";": "#x41" and "#65" both give "A", "amp" goes to the table.
bool AppendReference(QStringView body, QString& out)
{
    if (!body.startsWith(u'#'))
        return AppendNamed(body, out);
    if (body.size() > 1 && (body[1] == u'x' || body[1] == u'X'))
        return AppendNumber(body.mid(2), 16, out);
    return AppendNumber(body.mid(1), 10, out);
}

} // namespace

QString DecodeHtmlEntities(const QString& text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    while (amp >= 0) {
        out += QStringView(text).mid(done, amp - done);
        // A reference is short; a lone "&" is text.
        const qsizetype length = QStringView(text).mid(amp + 1, kLongestReference).indexOf(u';');
        if (length > 0 && AppendReference(QStringView(text).mid(amp + 1, length), out)) {
            // Skips the body plus "&" and ";". In "a&lt;b" amp is 1 and length 2, so done becomes
            // 5, the "b".
            done = amp + length + 2;
        } else {
            out += u'&';
            // Only the "&" is consumed, so a reference right behind it is still found: "&&lt;"
            // gives "&<". Decoded output is not scanned again, so "&amp;lt;" gives "&lt;".
            done = amp + 1;
        }
        amp = text.indexOf(u'&', done);
    }
    out += QStringView(text).mid(done);
    return out;
}

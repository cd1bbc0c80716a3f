/*
 * Turns a page's bytes into text and back, in an encoding found from the byte-order mark, the
 * header, the meta tags or the bytes themselves. PageEncoding tries these in order and
 * EncodingOfLabel maps each label to one fixed name, which DecodeText and EncodeText then compare
 * exactly. Three routes do the conversion: the table here for windows-1252, Qt's string converters
 * for UTF-8 and UTF-16, and QTextCodec for the rest. A name that none of them knows is treated as
 * windows-1252, so there is always a result.
 */
#include "web/page_decoding.h"

#include "store/utf8_check.h"
#include "web/page_charset.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCodec>

#include <array>
#include <optional>

namespace {

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kUtf16Le = QByteArrayLiteral("UTF-16LE");
const QByteArray kUtf16Be = QByteArrayLiteral("UTF-16BE");
const QByteArray kWindows1252 = QByteArrayLiteral("windows-1252");

// Bytes 0x80-0x9F of windows-1252; the five it leaves unassigned keep their C1 control.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // Only 0x80 to 0x9F need the table: 0x80 becomes U+20AC, while 0xE9 is U+00E9 as it
        // stands.
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

char EncodeWindows1252Char(char16_t c)
{
    // These characters have the same number as their byte. The rest are searched in the table,
    // where the index gives the byte: U+20AC is at 0 and becomes 0x80, U+0081 is at 1 and becomes
    // 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = EncodeWindows1252Char(text.at(i).unicode());
    return bytes;
}

bool IsOneOf(const QByteArray& label, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (label == name)
            return true;
    }
    return false;
}

} // namespace

QByteArray EncodingOfLabel(const QByteArray& label, bool fromMetaTag)
{
    // The lists below come before the codec lookup on purpose: a label such as "iso-8859-1" would
    // otherwise get a codec of its own instead of the wider windows-1252.
    const QByteArray name = label.trimmed().toLower();
    if (name.isEmpty())
        return {};
    if (IsOneOf(name, {"utf-8", "utf8", "unicode-1-1-utf-8"}))
        return kUtf8;
    if (IsOneOf(name, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2"}))
        return fromMetaTag ? kUtf8 : kUtf16Le;  // a page that can declare itself is not UTF-16
    if (name == "utf-16be")
        return fromMetaTag ? kUtf8 : kUtf16Be;
    // Browsers read all of these as windows-1252, which only adds characters to them.
    if (IsOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                       "iso_8859-1:1987", "latin1", "l1", "cp819", "ibm819", "csisolatin1", "iso-ir-100",
                       "us-ascii", "ascii", "ansi_x3.4-1968", "x-user-defined"}))
        return kWindows1252;
    // The same widening for Turkish: windows-1254 has printable characters where ISO-8859-9 has C1
    // controls.
    if (IsOneOf(name, {"iso-8859-9", "latin5", "l5", "iso_8859-9"}))
        return QByteArrayLiteral("windows-1254");
    if (IsOneOf(name, {"gb2312", "gb_2312", "gb_2312-80", "chinese", "csgb2312", "x-gbk"}))
        return QByteArrayLiteral("GBK");
    // The codec's own name is returned, not the label, so that aliases of one codec end up with
    // one name.
    if (const QTextCodec* codec = QTextCodec::codecForName(name))
        return codec->name();
    return {};
}

namespace {

// The Unicode forms Qt converts itself; the others go through the 8-bit code tables.
std::optional<QStringConverter::Encoding> UnicodeEncoding(const QByteArray& encoding)
{
    if (encoding == kUtf8)
        return QStringConverter::Utf8;
    if (encoding == kUtf16Le)
        return QStringConverter::Utf16LE;
    if (encoding == kUtf16Be)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString DecodeText(const QByteArray& bytes, const QByteArray& encoding)
{
    if (encoding == kWindows1252)
        return DecodeWindows1252(bytes);
    // Asked before QTextCodec, so the Unicode forms do not depend on how a codec treats a leading
    // mark.
    if (const auto known = UnicodeEncoding(encoding)) {
        // A byte-order mark that is part of the text stays in it.
        QStringDecoder decoder(*known, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder(bytes));
    }
    if (QTextCodec* codec = QTextCodec::codecForName(encoding))
        return codec->toUnicode(bytes);
    return DecodeWindows1252(bytes);
}

QByteArray EncodeText(const QString& text, const QByteArray& encoding)
{
    if (encoding == kWindows1252)
        return EncodeWindows1252(text);
    if (const auto known = UnicodeEncoding(encoding)) {
        QStringEncoder encoder(*known, QStringConverter::Flag::ConvertInitialBom);
        return QByteArray(encoder(text));
    }
    if (QTextCodec* codec = QTextCodec::codecForName(encoding))
        return codec->fromUnicode(text);
    return EncodeWindows1252(text);
}

TPageEncoding ByteOrderMark(const QByteArray& bytes)
{
    struct TMark {
        const char* bytes;
        QByteArray encoding;
    };
    // None of the marks contains a zero byte, so they work as C strings and qstrlen gives their
    // lengths: 3, 2 and 2.
    for (const TMark& mark : {TMark{"\xEF\xBB\xBF", kUtf8}, TMark{"\xFE\xFF", kUtf16Be}, TMark{"\xFF\xFE", kUtf16Le}}) {
        if (bytes.startsWith(mark.bytes))
            return {mark.encoding, qsizetype(qstrlen(mark.bytes))};
    }
    return {};
}

TPageEncoding PageEncoding(const QByteArray& bytes, const QByteArray& contentType)
{
    // A mark settles the matter, even against a header that names another charset.
    if (TPageEncoding marked = ByteOrderMark(bytes); marked.MarkLength > 0)
        return marked;
    QByteArray encoding = EncodingOfLabel(CharsetOfContentType(contentType), false);
    // Reached also when the header names an unknown charset, since EncodingOfLabel returns empty
    // for it.
    if (encoding.isEmpty())
        encoding = EncodingOfLabel(CharsetOfMetaTags(bytes), true);
    // The guess looks at all the bytes, not just the top of the page. A single invalid sequence
    // anywhere makes the whole page windows-1252.
    if (encoding.isEmpty())
        encoding = IsValidUtf8(bytes.constData(), bytes.size()) ? kUtf8 : kWindows1252;
    return {encoding, 0};
}

TDecodedPage DecodePage(const QByteArray& bytes, const QByteArray& contentType)
{
    const TPageEncoding found = PageEncoding(bytes, contentType);
    // The mark is cut off here because DecodeText would keep it as a character: EF BB BF 41 gives
    // just "A".
    return {DecodeText(found.MarkLength > 0 ? bytes.mid(found.MarkLength) : bytes, found.Encoding), found.Encoding};
}

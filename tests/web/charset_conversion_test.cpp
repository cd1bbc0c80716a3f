/*
 * Pins both directions of the single-byte character set conversion with hand-written values:
 * CharsetToUnicode turns a byte into a UTF-16 unit, and UnicodeToCharset turns it back after
 * consuming a leading byte-order mark. Input that a set can't hold ends in an ECharSetConversion,
 * whose text ErrorOf returns as a string so that the failures fit in one table.
 */
#include "web/char_set.h"

#include <gtest/gtest.h>

namespace {

// Catches only ECharSetConversion; another exception type passes through and fails the test. The
// marker returned without a throw matches no expected message, so a conversion that wrongly
// succeeds shows up as a mismatch.
QString ErrorOf(const std::function<void()>& conversion)
{
    try {
        conversion();
    } catch (const ECharSetConversion& e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(CharSetConversion, KnownCharactersBothWays)
{
    struct Case {
        TCharSet set;
        uchar byte;
        char16_t unit;
    };
    // One byte means different characters by set: 0xC1 is U+0621 in ISO-8859-6 but U+0430 in
    // KOI8-R, so a mixed-up table shows.
    const Case cases[] = {
        {TCharSet::Iso8859_1, 0xE9, 0x00E9},  {TCharSet::Iso8859_2, 0xE9, 0x00E9},
        {TCharSet::Iso8859_15, 0xA4, 0x20AC}, {TCharSet::Iso8859_6, 0xC1, 0x0621},
        {TCharSet::Iso8859_8, 0xE0, 0x05D0},  {TCharSet::Iso8859_7, 0xA4, 0x20AC},
        {TCharSet::Iso8859_5, 0xB0, 0x0410},  {TCharSet::Koi8R, 0xC1, 0x0430},
        {TCharSet::Koi8R, 0x80, 0x2500},      {TCharSet::UsAscii, 0x7F, 0x007F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CharSetName(c.set).toStdString() + " byte " + std::to_string(c.byte));
        EXPECT_EQ(CharsetToUnicode(c.set, QByteArray(1, char(c.byte))), QString(QChar(c.unit)));
        EXPECT_EQ(UnicodeToCharset(c.set, QString(QChar(c.unit))), QByteArray(1, char(c.byte)));
    }
    // One character per byte, in order, including NUL.
    const QByteArray bytes("\xF0\xD2\xC9\x00\xD7\xC5\xD4", 7);
    // The lengths are given because the NUL would otherwise end the literals: 7 bytes in KOI8-R,
    // but 13 in UTF-8, six Cyrillic letters of two bytes plus the NUL.
    EXPECT_EQ(CharsetToUnicode(TCharSet::Koi8R, bytes), QString::fromUtf8("При\0вет", 13));
    EXPECT_EQ(UnicodeToCharset(TCharSet::Koi8R, QString::fromUtf8("При\0вет", 13)), bytes);
}

TEST(CharSetConversion, ErrorsNameSetAndCodePointAndReturnNothing)
{
    struct Case {
        // Kept as a callable so that the throw happens inside ErrorOf, not while the table is
        // built.
        std::function<void()> conversion;
        const char* message;
    };
    // Messages give the value in decimal: byte 0xC8 reads 200 and U+20AC reads 8364. U+00A4 fails
    // in ISO-8859-15 because byte 0xA4 is the euro sign there.
    const Case cases[] = {
        {[] { CharsetToUnicode(TCharSet::UsAscii, "ok\xC8"); }, "Invalid US-ASCII sequence of code point 200"},
        {[] { CharsetToUnicode(TCharSet::Iso8859_3, "\xA5"); }, "Invalid ISO-8859-3 sequence of code point 165"},
        {[] { CharsetToUnicode(TCharSet::Iso8859_7, "\xFF"); }, "Invalid ISO-8859-7 sequence of code point 255"},
        {[] { UnicodeToCharset(TCharSet::Iso8859_15, QString(QChar(0x00A4))); },
         "Invalid ISO-8859-15 sequence of Unicode code point 164"},
        {[] { UnicodeToCharset(TCharSet::UsAscii, QStringLiteral("caf\u00E9")); },
         "Invalid US-ASCII sequence of Unicode code point 233"},
        {[] { UnicodeToCharset(TCharSet::Iso8859_1, QStringLiteral("\u20AC")); },
         "Invalid ISO-8859-1 sequence of Unicode code point 8364"},
        // Surrogates are looked up one unit at a time: the high one fails first.
        {[] { UnicodeToCharset(TCharSet::Iso8859_1, QString::fromUtf8("a\xF0\x9F\x98\x80")); },
         "Invalid ISO-8859-1 sequence of Unicode code point 55357"},
        // Only a leading mark is a mark.
        {[] { UnicodeToCharset(TCharSet::Koi8R, QStringLiteral("a\uFEFF")); },
         "Invalid KOI8-R sequence of Unicode code point 65279"},
        // After U+FFFE units are swapped before the look-up and the message: 0x0001 -> 256.
        {[] { UnicodeToCharset(TCharSet::UsAscii, QStringLiteral("\uFFFE") + QChar(0x0001)); },
         "Invalid US-ASCII sequence of Unicode code point 256"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.conversion), QString::fromLatin1(c.message));
}

TEST(CharSetConversion, ByteOrderMarksAndEmptyText)
{
    EXPECT_EQ(UnicodeToCharset(TCharSet::Iso8859_15, QString()), QByteArray());
    EXPECT_EQ(CharsetToUnicode(TCharSet::UsAscii, QByteArray()), QString());
    EXPECT_EQ(UnicodeToCharset(TCharSet::UsAscii, QStringLiteral("\uFEFF")), QByteArray());
    EXPECT_EQ(UnicodeToCharset(TCharSet::Iso8859_15, QStringLiteral("\uFEFFab\u20AC")), QByteArray("ab\xA4"));

    // Byte-swapped text: 'a' is 0x6100 and the euro sign 0xAC20.
    QString swapped = QStringLiteral("\uFFFE");
    // U+FFFE is the byte-order mark seen in the wrong byte order, so the units behind it are
    // swapped back: 0xAC20 becomes 0x20AC, which this set writes as 0xA4.
    swapped += QChar(0x6100);
    swapped += QChar(0xAC20);
    EXPECT_EQ(UnicodeToCharset(TCharSet::Iso8859_15, swapped), QByteArray("a\xA4"));
}

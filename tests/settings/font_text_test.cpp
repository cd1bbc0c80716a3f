/*
 * Tests the one-line text form of a font, name|size|colour|charset|styles, in both directions, and
 * the colour conversions it rests on. Reading is lenient, with a fallback for each bad field,
 * while writing gives one fixed form, so different texts may yield the same font.
 */
#include "settings/font_text.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument type and prints a font in its text form when a comparison
// fails, instead of raw bytes.
static void PrintTo(const TFontData& font, std::ostream* os)
{
    *os << FontToText(font).toStdString();
}

TEST(FontText, TextToFontTakesFieldsAndFallbacks)
{
    struct Case {
        const char* text;
        TFontData font;
    };
    // The flags follow the order b, i, u, s, whatever the order of the letters in styles.
    const auto make = [](const char* name, int size, TColor color, int charset, const char* styles) {
        const QString s = QString::fromLatin1(styles);
        return TFontData{QString::fromLatin1(name), size, color, charset,
                         s.contains('b'), s.contains('i'), s.contains('u'), s.contains('s')};
    };
    // Style letters are searched for in the whole rest of the text: "subtle" gives s, u and b, and
    // "b|extra|fields" also gives i and s from "fields". A bad size, colour or charset falls back
    // by itself to 10, black or 1 and leaves its neighbours alone.
    const Case cases[] = {
        {"MS Sans Serif|8|clWindowText|1|", make("MS Sans Serif", 8, clWindowText, 1, "")},
        {"Tahoma|10|$00FF0000|204|bi", make("Tahoma", 10, clBlue, 204, "bi")},
        {"", make("Arial", 10, clBlack, 1, "")},
        {"Courier", make("Courier", 10, clBlack, 1, "")},
        {"Verdana|big|clmaroon|x|subtle", make("Verdana", 10, clMaroon, 1, "bus")},
        {"Verdana|9|no colour|0|s", make("Verdana", 9, clBlack, 0, "s")},
        {"Verdana|9|255|0|", make("Verdana", 9, clRed, 0, "")},
        {"Verdana|9|0x80000005|0|ubsi", make("Verdana", 9, clWindow, 0, "bius")},
        {"A|1|clBlue|2|b|extra|fields", make("A", 1, clBlue, 2, "bis")},
    };
    for (const Case& c : cases) {
        TFontData font;
        font.Bold = font.Underline = true;  // styles are cleared first
        TextToFont(QString::fromLatin1(c.text), font);
        EXPECT_EQ(font, c.font) << c.text;
    }
}

TEST(FontText, FontToTextWritesIdentifiersOrHex)
{
    EXPECT_EQ(FontToText(TFontData{}), QStringLiteral("MS Sans Serif|8|clWindowText|1|"));
    // 0x123456 has no colour name, so it must be written as $ with eight hex digits.
    const TFontData styled{QStringLiteral("Tahoma"), 10, 0x123456, 204, true, true, true, true};
    EXPECT_EQ(FontToText(styled), QStringLiteral("Tahoma|10|$00123456|204|bius"));
    EXPECT_EQ(FontToText(TFontData{QStringLiteral("X"), 9, clNavy, 0, false, true, false, true}),
              QStringLiteral("X|9|clNavy|0|is"));
    for (const TFontData& font : {TFontData{}, styled})
        EXPECT_EQ(TextToFont(FontToText(font)), font);
}

TEST(FontText, ColoursMapToRealColours)
{
    struct Case {
        TColor color;
        std::uint32_t argb;
    };
    // A TColor keeps red in its lowest byte and ARGB keeps blue there, so the outer bytes swap:
    // 0x00123456 becomes 0xFF563412. System colours have fixed values here, and clNone turns into
    // opaque black.
    const Case cases[] = {
        {0x00FF0000, 0xFF0000FF}, {clMaroon, 0xFF800000}, {0x00123456, 0xFF563412},
        {clWindowText, 0xFF000000}, {clWindow, 0xFFFFFFFF}, {clBtnFace, 0xFFF0F0F0},
        {clNone, 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToArgb(c.color), c.argb) << ColorToString(c.color).toStdString();

    EXPECT_EQ(ColorToString(clWindowText), QStringLiteral("clWindowText"));
    EXPECT_EQ(ColorToString(static_cast<TColor>(0x80000019)), QStringLiteral("$80000019"));
    // Two names share 0x808080. Reading takes either, writing gives clGray, so the value survives
    // a round trip but the name may not.
    EXPECT_EQ(StringToColor(QStringLiteral("cldkgray")), 0x808080);
    EXPECT_EQ(ColorToString(0x808080), QStringLiteral("clGray"));
    EXPECT_EQ(StringToColor(QStringLiteral("-1")), -1);
    // Nine hex digits need 33 bits, so the result is empty rather than a cut-off colour.
    EXPECT_FALSE(StringToColor(QStringLiteral("$1FFFFFFFF")).has_value());
}

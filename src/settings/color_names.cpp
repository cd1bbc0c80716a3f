/*
 * Translates colours between their stored number, their text and opaque ARGB. One table serves
 * both directions: ColorToIdent searches it by value and IdentToColor by name, and the string
 * functions try it before they turn to digits. ColorToArgb looks system colours up in a second
 * table by index and swaps the bytes of plain ones. Both tables are constant, so there is no
 * shared state to guard.
 */
#include "settings/color_names.h"

#include <array>

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

// Joins the system mark and an index: sys(5) is 0x80000005, the same value as clWindow.
constexpr TColor sys(int index) { return clSystemColor | index; }

// Order matters: the first name of a colour is the one written.
constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack}, NamedColor{"clMaroon", clMaroon}, NamedColor{"clGreen", clGreen},
    NamedColor{"clOlive", 0x008080}, NamedColor{"clNavy", clNavy}, NamedColor{"clPurple", 0x800080},
    NamedColor{"clTeal", 0x808000}, NamedColor{"clGray", 0x808080}, NamedColor{"clSilver", 0xC0C0C0},
    NamedColor{"clRed", clRed}, NamedColor{"clLime", 0x00FF00}, NamedColor{"clYellow", 0x00FFFF},
    NamedColor{"clBlue", clBlue}, NamedColor{"clFuchsia", 0xFF00FF}, NamedColor{"clAqua", 0xFFFF00},
    NamedColor{"clWhite", clWhite}, NamedColor{"clMoneyGreen", 0xC0DCC0}, NamedColor{"clSkyBlue", 0xF0CAA6},
    NamedColor{"clCream", 0xF0FBFF}, NamedColor{"clMedGray", 0xA4A0A0},
    NamedColor{"clScrollBar", sys(0)}, NamedColor{"clBackground", sys(1)},
    NamedColor{"clActiveCaption", sys(2)}, NamedColor{"clInactiveCaption", sys(3)},
    NamedColor{"clMenu", sys(4)}, NamedColor{"clWindow", sys(5)}, NamedColor{"clWindowFrame", sys(6)},
    NamedColor{"clMenuText", sys(7)}, NamedColor{"clWindowText", sys(8)},
    NamedColor{"clCaptionText", sys(9)}, NamedColor{"clActiveBorder", sys(10)},
    NamedColor{"clInactiveBorder", sys(11)}, NamedColor{"clAppWorkSpace", sys(12)},
    NamedColor{"clHighlight", sys(13)}, NamedColor{"clHighlightText", sys(14)},
    NamedColor{"clBtnFace", sys(15)}, NamedColor{"clBtnShadow", sys(16)},
    NamedColor{"clGrayText", sys(17)}, NamedColor{"clBtnText", sys(18)},
    NamedColor{"clInactiveCaptionText", sys(19)}, NamedColor{"clBtnHighlight", sys(20)},
    NamedColor{"cl3DDkShadow", sys(21)}, NamedColor{"cl3DLight", sys(22)},
    NamedColor{"clInfoText", sys(23)}, NamedColor{"clInfoBk", sys(24)},
    NamedColor{"clHotLight", sys(26)}, NamedColor{"clGradientActiveCaption", sys(27)},
    NamedColor{"clGradientInactiveCaption", sys(28)}, NamedColor{"clMenuHighlight", sys(29)},
    NamedColor{"clMenuBar", sys(30)}, NamedColor{"clNone", clNone}, NamedColor{"clDefault", clDefault},
    // Read-only spellings: their colours are written under the names above.
    NamedColor{"clLtGray", 0xC0C0C0}, NamedColor{"clDkGray", 0x808080},
};

// Usual light-theme values of the system colours, as 0xRRGGBB, by index.
constexpr std::array<std::uint32_t, 31> kSystemRgb{
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

} // namespace

// The whole top byte must be 0x80, so clNone (0x1FFFFFFF) and a value such as 0xFF000000 are not
// system colours.
bool IsSystemColor(TColor color)
{
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// Takes the low byte whatever the kind of colour: clBlack gives 0 just as sys(0) does, so ask
// IsSystemColor first.
int SystemColorIndex(TColor color)
{
    return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu);
}

std::optional<QString> ColorToIdent(TColor color)
{
    // The search stops at the first match: 0xC0C0C0 gives clSilver, not the later clLtGray.
    for (const NamedColor& named : kNamedColors)
        if (named.color == color)
            return QString::fromLatin1(named.name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(const QString& ident)
{
    const QString wanted = ident.trimmed();
    for (const NamedColor& named : kNamedColors)
        if (wanted.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.color;
    return std::nullopt;
}

QString ColorToString(TColor color)
{
    if (auto ident = ColorToIdent(color))
        return *ident;
    // The unsigned cast writes a negative value as its 32 bits, so -1 becomes "$FFFFFFFF" rather
    // than a number with a minus sign.
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> StringToColor(const QString& text)
{
    if (auto named = IdentToColor(text))
        return named;
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    // Stays false when none of the branches below applies, so an unknown word or empty text is
    // refused at the range check.
    bool ok = false;
    qint64 value = 0;
    bool hex = true;
    if (t.startsWith('$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit()) {
        value = t.toLongLong(&ok, 10);
        hex = false;
    }
    // Hexadecimal may fill 32 bits, decimal only 31: "$80000005" passes and becomes clWindow,
    // while 2147483653, the same number in decimal, is refused.
    if (!ok || value > (hex ? 0xFFFFFFFFLL : 0x7FFFFFFFLL))
        return std::nullopt;
    if (negative)
        value = -value;
    // The lower bound matters after negation: "-$FFFFFFFF" is refused, while "-2147483633" passes
    // and its 32 bits are 0x8000000F, clBtnFace.
    if (value < -0x80000000LL)
        return std::nullopt;
    return static_cast<TColor>(static_cast<std::uint32_t>(value));
}

std::uint32_t ColorToArgb(TColor color)
{
    std::uint32_t rgb = 0;
    if (IsSystemColor(color)) {
        const int index = SystemColorIndex(color);
        // clHighlight has index 13, which gives 0x3399FF and so 0xFF3399FF. An index past the 31
        // entries gives black instead of reading outside the table.
        rgb = index < static_cast<int>(kSystemRgb.size()) ? kSystemRgb[index] : 0;
    } else if ((static_cast<std::uint32_t>(color) & 0xFF000000u) == 0) {
        const auto c = static_cast<std::uint32_t>(color);
        // clMaroon, 0x000080, has its red in the low byte; moved up 16 bits it is 0x800000, and
        // the result is 0xFF800000. Values with any other top byte enter neither branch and stay
        // black.
        rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);  // BGR to RGB
    }
    return 0xFF000000u | rgb;
}

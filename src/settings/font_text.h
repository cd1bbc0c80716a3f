#pragma once

#include "settings/color_names.h"

#include <QString>

// A font as the settings keep it, free of widgets (lh_ui turns it into a QFont).
struct TFontData {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;                 // points
    TColor Color = clWindowText;
    int Charset = 1;              // 0-255; 1 is the default character set
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TFontData&) const = default;
};

// "face|size|colour|charset|styles": the first four fields each followed by "|", then the
// style letters "b", "i", "u", "s" in that order. The colour is its identifier when it has
// one (clWindowText), else "$" and eight hexadecimal digits.
QString FontToText(const TFontData& font);

// Fills the font from its text form. Missing or bad fields take fallbacks: face "Arial",
// size 10, colour clBlack (also for a colour that is neither an identifier nor an
// integer), character set 1; the styles are exactly the letters present in the fifth field.
void TextToFont(const QString& text, TFontData& font);
TFontData TextToFont(const QString& text);

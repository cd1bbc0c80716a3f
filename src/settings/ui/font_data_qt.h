#pragma once

#include "settings/font_text.h"

#include <QColor>
#include <QFont>

class QWidget;

// The settings' font record as Qt sees it. The character set has no Qt counterpart (text
// is Unicode throughout) and is left out.
QFont QFontFromData(const TFontData& data);
// The face, size and styles of a chosen font; colour and character set stay those of `base`.
TFontData FontDataFromQFont(const QFont& font, const TFontData& base);
// A settings colour; system colours come from the application palette.
QColor QColorFromTColor(TColor color);
// Gives the widget the settings' font and its colour as the colour of its text (views,
// labels and text panes alike). Disabled text keeps the style's own colour.
void ApplyFontData(QWidget& widget, const TFontData& data);

#pragma once

#include "settings/font_text.h"

#include <QColor>
#include <QFont>

// The settings' font record as Qt sees it. The character set has no Qt counterpart (text
// is Unicode throughout) and is left out.
QFont QFontFromData(const TFontData& data);
// A settings colour; system colours come from the application palette.
QColor QColorFromTColor(TColor color);

#pragma once

#include "settings/color_names.h"

class QWidget;

// Whether each of the colour's red, green and blue parts is one of the basic steps 0, 64,
// 128, 160, 192, 255 (a colour of the basic palette, chosen without the custom part).
bool IsBasicPaletteColor(TColor color);

// Lets the user choose a colour, starting at `initial` (a plain or a system colour).
// A colour off the basic palette is also put among the custom colours, so it is on view
// when the dialog opens. Returns the chosen colour (0x00BBGGRR) or clNone when cancelled.
TColor PickColor(TColor initial, QWidget* parent = nullptr);

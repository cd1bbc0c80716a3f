#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Colours as the settings store them: 0x00BBGGRR for a plain colour, or 0x80000000 plus a
// system colour index for a colour of the desktop's theme (window text, button face, ...).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// "clBlack", "clWindowText", ... for a colour that has an identifier.
std::optional<QString> ColorToIdent(TColor color);
// The colour of an identifier (compared without regard to case).
std::optional<TColor> IdentToColor(const QString& ident);
// An identifier, else "$" and eight upper-case hexadecimal digits.
QString ColorToString(TColor color);
// An identifier, a decimal integer or "$"/"0x" hexadecimal; nothing otherwise.
std::optional<TColor> StringToColor(const QString& text);

// The colour as 0xAARRGGBB (opaque). System colours give the usual light-theme values;
// clNone and clDefault give black. lh_ui may prefer the palette for system colours.
std::uint32_t ColorToArgb(TColor color);
bool IsSystemColor(TColor color);
int SystemColorIndex(TColor color);

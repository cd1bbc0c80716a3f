/*
 * Turns a settings font record and a settings colour into their Qt forms, with system colours read
 * from the application palette at the time of the call.
 */
#include "settings/ui/font_spec_qt.h"

#include <QGuiApplication>
#include <QPalette>

QFont QFontFromSpec(const TFontSpec& spec)
{
    QFont font(spec.Name);
    // A size of 0 or less leaves the default point size in place.
    if (spec.Size > 0)
        font.setPointSize(spec.Size);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setStrikeOut(spec.StrikeOut);
    return font;
}

QColor QColorFromTColor(TColor color)
{
    if (color == clWindowText)
        return QGuiApplication::palette().color(QPalette::WindowText);
    if (color == clWindow)
        return QGuiApplication::palette().color(QPalette::Base);
    if (color == clBtnFace)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor::fromRgba(ColorToArgb(color));
}

/*
 * Converts the settings' fonts to Qt's type and back and their colours to Qt's, and ApplyFontData
 * combines these conversions to set a widget's font and text colour.
 */
#include "settings/ui/font_data_qt.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

QFont QFontFromData(const TFontData& data)
{
    QFont font(data.Name);
    // Qt accepts only point sizes above 0, so a record with size 0 keeps the application's default
    // size.
    if (data.Size > 0)
        font.setPointSize(data.Size);
    font.setBold(data.Bold);
    font.setItalic(data.Italic);
    font.setUnderline(data.Underline);
    font.setStrikeOut(data.StrikeOut);
    return font;
}

TFontData FontDataFromQFont(const QFont& font, const TFontData& base)
{
    TFontData data = base;
    data.Name = font.family();
    // A font sized in pixels reports -1 points; the size of `base` then stands.
    if (font.pointSize() > 0)
        data.Size = font.pointSize();
    data.Bold = font.bold();
    data.Italic = font.italic();
    data.Underline = font.underline();
    data.StrikeOut = font.strikeOut();
    return data;
}

QColor QColorFromTColor(TColor color)
{
    // System colours are resolved against the palette of the moment, so a later theme change needs
    // a new call.
    if (color == clWindowText)
        return QGuiApplication::palette().color(QPalette::WindowText);
    if (color == clWindow)
        return QGuiApplication::palette().color(QPalette::Base);
    if (color == clBtnFace)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor::fromRgba(ColorToArgb(color));
}

void ApplyFontData(QWidget& widget, const TFontData& data)
{
    widget.setFont(QFontFromData(data));
    const QColor color = QColorFromTColor(data.Color);
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::WindowText, color);
    }
    widget.setPalette(palette);
}

/*
 * Runs Qt's colour dialog and converts between TColor and QColor on the way in and out.
 */
#include "system/ui/color_picker.h"

#include <QColor>
#include <QColorDialog>

namespace {

bool IsBasicStep(int part)
{
    return part == 0 || part == 64 || part == 128 || part == 160 || part == 192 || part == 255;
}

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(ColorToArgb(color));
}

TColor FromQColor(const QColor& color)
{
    // Red sits in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace

bool IsBasicPaletteColor(TColor color)
{
    const QColor rgb = ToQColor(color);
    return IsBasicStep(rgb.red()) && IsBasicStep(rgb.green()) && IsBasicStep(rgb.blue());
}

TColor PickColor(TColor initial, QWidget* parent)
{
    const QColor start = ToQColor(initial);
    // Custom colours are shared by all colour dialogs, so this replaces whatever slot 0 held, and
    // does so before the dialog is built.
    if (!IsBasicPaletteColor(initial))
        QColorDialog::setCustomColor(0, start);
    QColorDialog dialog(start, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return clNone;
    return FromQColor(dialog.currentColor());
}

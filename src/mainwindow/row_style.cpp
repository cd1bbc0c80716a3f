/*
 * Turns the stored marks and status of a node into what a row is painted with: text colour, font
 * styles and status image. These are plain functions of their input and keep no state.
 */
#include "mainwindow/row_style.h"

#include "mainwindow/node_data.h"
#include "system/status_text.h"

QColor ColorFromMark(qint32 vsColor)
{
    // Unsigned, so that the shifts are plain bit moves. The mark 0x00FF8040 gives red 0x40, green
    // 0x80 and blue 0xFF.
    const quint32 v = static_cast<quint32>(vsColor);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QFont TMarkStyle::applyTo(QFont font) const
{
    // Styles are only added: a base font that is already bold stays bold without the mark.
    if (bold)
        font.setBold(true);
    if (underline)
        font.setUnderline(true);
    if (italic)
        font.setItalic(true);
    return font;
}

TMarkStyle MarkStyleOf(const TNodeData& node)
{
    TMarkStyle style;
    if (node.Color != 0)
        style.color = ColorFromMark(node.Color);
    // Shorter style texts are treated as carrying no style mark.
    if (node.vsStyle.size() > 2) {
        style.bold = node.vsStyle.at(0) == u'1';
        style.underline = node.vsStyle.at(1) == u'1';
        style.italic = node.vsStyle.at(2) == u'1';
    }
    return style;
}

TStatusImage StatusImageOf(int siteStatus)
{
    // Tested before the numeric ranges, so a running check wins over them.
    if (siteStatus == StatusChecking)
        return TStatusImage::Checking;
    if (siteStatus == 200)
        return TStatusImage::Ok;
    if (siteStatus >= 101 && siteStatus <= 799)
        return TStatusImage::OtherAnswer;
    if (IsFailedStatus(siteStatus))
        return TStatusImage::Failed;
    return TStatusImage::NoAnswer;
}

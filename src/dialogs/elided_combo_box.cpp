/*
 * Paints a combo box whose current text is shortened in the middle to fit the field. Both
 * paintEvent and ShownText take the text from shownOption and cut it with shownText, so the text
 * reported is the text painted.
 */
#include "dialogs/elided_combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TElidedComboBox::TElidedComboBox(QWidget* parent)
    : QComboBox(parent)
{
    view()->setTextElideMode(Qt::ElideMiddle);
}

QStyleOptionComboBox TElidedComboBox::shownOption() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    return option;
}

QString TElidedComboBox::ShownText() const
{
    return shownText(shownOption());
}

QString TElidedComboBox::shownText(const QStyleOptionComboBox& option) const
{
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // An icon costs the text its width plus 4 pixels: a field of 100 with a 16 pixel icon leaves
    // 100 - 20 - 2 = 78. The qMax below keeps a very narrow field from giving a negative width.
    const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, qMax(0, field.width() - iconRoom - 2));
}

void TElidedComboBox::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, with the text cut to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox frame;
    initStyleOption(&frame);
    painter.drawComplexControl(QStyle::CC_ComboBox, frame);
    QStyleOptionComboBox option = shownOption();
    option.currentText = shownText(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

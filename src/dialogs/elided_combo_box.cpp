#include "dialogs/elided_combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TElidedComboBox::TElidedComboBox(QWidget* parent)
    : QComboBox(parent)
{
    view()->setTextElideMode(Qt::ElideMiddle);
}

QString TElidedComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return shownText(option);
}

QString TElidedComboBox::shownText(const QStyleOptionComboBox& option) const
{
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, qMax(0, field.width() - iconRoom - 2));
}

void TElidedComboBox::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, with the text cut to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

#include "dialogs/read_only_field.h"

#include <QStyle>
#include <QStyleOptionFrame>

TReadOnlyField::TReadOnlyField(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    // A new text may need more room than the layout gave the old one.
    connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize TReadOnlyField::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    // The text, the line edit's own inner margins (2 pixels a side) and room for the
    // cursor, then the frame as the style draws it.
    const QMargins margins = textMargins();
    const int textWidth = fontMetrics().horizontalAdvance(text()) + 2 * 2 + 1 + margins.left() + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                   QSize(textWidth, fontMetrics().height()), this);
    return {qMax(base.width(), needed.width()), base.height()};
}

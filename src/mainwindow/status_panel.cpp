#include "mainwindow/status_panel.h"

TStatusPanel::TStatusPanel(int width, QWidget* parent)
    : QLabel(parent)
    , m_width(width)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

QSize TStatusPanel::sizeHint() const
{
    // The set width, widened when the text would be cut (long counts, long date formats).
    const QSize text = QLabel::sizeHint();
    return {qMax(m_width, text.width()), text.height()};
}

QSize TStatusPanel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

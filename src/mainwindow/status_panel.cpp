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
    return {m_width, QLabel::sizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

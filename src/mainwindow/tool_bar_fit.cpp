/*
 * Switches a tool bar between icons with captions and icons alone, depending on its width. Events
 * that may change the fit queue one call of fit, which measures the bar and sets the style.
 */
#include "mainwindow/tool_bar_fit.h"

#include <QEvent>
#include <QTimer>
#include <QToolBar>

void TToolBarTextFit::Install(QToolBar* bar)
{
    // The bar is the parent and deletes the object, so nobody needs to keep the pointer.
    new TToolBarTextFit(bar);
}

TToolBarTextFit::TToolBarTextFit(QToolBar* bar)
    : QObject(bar)
    , m_bar(bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->installEventFilter(this);
}

int TToolBarTextFit::WidthWithCaptions(QToolBar& bar)
{
    // Measured rather than estimated: the buttons' own size hints with their captions.
    const Qt::ToolButtonStyle shown = bar.toolButtonStyle();
    // The style is switched only for the measurement and then put back, which raises events on the
    // bar; fit sets m_fitting to ignore them.
    bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const int width = bar.sizeHint().width();
    bar.setToolButtonStyle(shown);
    return width;
}

bool TToolBarTextFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && !m_fitting && !m_pending) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ActionChanged:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            // Once the bar has its new size or captions; many changes at once fit once.
            m_pending = true;
            QTimer::singleShot(0, this, &TToolBarTextFit::fit);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TToolBarTextFit::fit()
{
    // Cleared before the visibility test, so that a hidden bar can queue a new fit when it is
    // shown.
    m_pending = false;
    if (!m_bar->isVisible())
        return;
    m_fitting = true;
    const Qt::ToolButtonStyle wanted = WidthWithCaptions(*m_bar) <= m_bar->width()
        ? Qt::ToolButtonTextBesideIcon
        : Qt::ToolButtonIconOnly;
    m_bar->setToolButtonStyle(wanted);
    m_fitting = false;
}

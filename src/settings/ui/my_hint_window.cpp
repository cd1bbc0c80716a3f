/*
 * Shows tooltips for the whole application with its own timing: a style sets the pause before a
 * hint, and an event filter finds the text and shows it for a set time. Install puts both in place
 * and may be called again.
 */
#include "settings/ui/my_hint_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QToolTip>

namespace {

// Shortens the pause before a hint; everything else is the current style's.
class THintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return TMyHintWindow::HintPauseMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Becomes null by itself when the application object deletes the filter, so Install never deletes
// it twice.
QPointer<TMyHintWindow> g_installed;

} // namespace

TMyHintWindow::TMyHintWindow(QObject* parent)
    : QObject(parent)
{
}

TMyHintWindow* TMyHintWindow::Install()
{
    // Deleting the former filter also removes it from the application.
    delete g_installed;
    // The check keeps repeated calls from stacking styles. The base is made anew by name because
    // setStyle deletes the former application style.
    if (!dynamic_cast<THintTimingStyle*>(QApplication::style()))
        QApplication::setStyle(new THintTimingStyle(QApplication::style()->name()));
    g_installed = new TMyHintWindow(qApp);
    qApp->installEventFilter(g_installed);
    return g_installed;
}

bool TMyHintWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    // Hints over a view's items arrive at its viewport, so the text comes from the item under the
    // cursor.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        view && view->viewport() == widget) {
        text = view->indexAt(help->pos()).data(Qt::ToolTipRole).toString();
    } else {
        text = widget->toolTip();
    }
    // Returning false leaves the event to its usual handling.
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, widget, {}, HintHidePauseMs);
    return true;
}

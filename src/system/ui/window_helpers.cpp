#include "system/ui/window_helpers.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

bool ForceForegroundWindow(QWidget* window)
{
    if (!window)
        return false;
    QWidget* top = window->window();
    if (top->isMinimized())
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (top->isActiveWindow())
        return true;
    if (!top->isVisible())
        return true;
    top->raise();
    top->activateWindow();
    QApplication::processEvents();
    return top->isActiveWindow() || !top->isMinimized();
}

void EnableEdit(QWidget* control, bool on)
{
    if (!control)
        return;
    control->setEnabled(on);
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    const QColor background = on ? standard.color(QPalette::Active, QPalette::Base)
                                 : standard.color(QPalette::Active, QPalette::Button);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    control->setPalette(palette);
}

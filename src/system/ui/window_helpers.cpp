/*
 * Brings windows to the front, fits their width to the title and recolours edit controls.
 * KeepTitleWhole installs an event filter that measures with WidthForTitle at each title change.
 * The filter is a child of its window and is deleted with it.
 */
#include "system/ui/window_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>

bool ForceForegroundWindow(QWidget* window)
{
    if (!window)
        return false;
    QWidget* top = window->window();
    // Clearing just the minimised bit keeps a maximised or full-screen state.
    if (top->isMinimized())
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (top->isActiveWindow())
        return true;
    if (!top->isVisible())
        return true;
    top->raise();
    top->activateWindow();
    // Lets the activation arrive before the check below; other pending events are handled inside
    // this call too.
    QApplication::processEvents();
    return top->isActiveWindow() || !top->isMinimized();
}

int WidthForTitle(const QWidget& window)
{
    // Frame buttons and margins of the common window managers.
    constexpr int kFrameRoom = 140;
    QFont font = QApplication::font();
    font.setBold(true);
    const int wanted = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kFrameRoom;
    const QScreen* screen = window.screen();
    return screen ? std::min(wanted, screen->availableGeometry().width()) : wanted;
}

namespace {

// Widens the watched window when its title changes. The minimum width never shrinks here: 600
// stays 600 when a new title needs 400.
class TTitleWidthKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange) {
            // The cast holds because KeepTitleWhole installs the filter on widgets only.
            auto* window = static_cast<QWidget*>(watched);
            window->setMinimumWidth(std::max(window->minimumWidth(), WidthForTitle(*window)));
        }
        return false;
    }
};

} // namespace

void KeepTitleWhole(QWidget* window)
{
    window->installEventFilter(new TTitleWidthKeeper(window));
}

void EnableEdit(QWidget* control, bool on)
{
    if (!control)
        return;
    control->setEnabled(on);
    QPalette palette = control->palette();
    // Read from the application's palette for this kind of control, because an earlier call may
    // have overwritten the control's own base colour.
    const QPalette standard = QApplication::palette(control);
    const QColor background = on ? standard.color(QPalette::Active, QPalette::Base)
                                 : standard.color(QPalette::Active, QPalette::Button);
    // A disabled control paints from the Disabled group, so setting the active one alone would not
    // show.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    control->setPalette(palette);
}

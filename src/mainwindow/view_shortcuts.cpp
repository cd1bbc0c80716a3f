/*
 * Filters the key events of one view and runs the view's own action when a pressed key matches one
 * of its shortcuts. Qt first sends a shortcut override; accepting it brings the key back as a key
 * press, and that second event triggers the action.
 */
#include "mainwindow/view_shortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

void TViewShortcuts::Install(QWidget* view)
{
    // The filter is a child of the view and is deleted with it.
    view->installEventFilter(new TViewShortcuts(view));
}

TViewShortcuts::TViewShortcuts(QWidget* view)
    : QObject(view)
    , m_view(view)
{
}

QAction* TViewShortcuts::actionFor(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : m_view->actions()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return action;
        }
    }
    return nullptr;
}

bool TViewShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override turns the key into a plain key press for the view.
        if (actionFor(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        if (QAction* action = actionFor(*static_cast<QKeyEvent*>(event))) {
            if (action->isEnabled())
                action->trigger();
            // Consumed even when the action is disabled, so the key does nothing else.
            return true;
        }
    }
    return false;
}

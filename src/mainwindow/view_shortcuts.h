#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

// Gives a view's own entries the keys they share with the main menu (only entries that do
// the same as the menu's may share one: Ctrl+A selects all bookmarks either way). Without
// it Qt finds two commands for the key, calls it ambiguous and runs neither. While the view
// has the focus it takes every key one of its actions carries and runs that action
// (nothing when it is disabled); other keys go on to the window's shortcuts.
class TViewShortcuts : public QObject {
public:
    static void Install(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TViewShortcuts(QWidget* view);
    QAction* actionFor(const QKeyEvent& key) const;

    QWidget* m_view;
};

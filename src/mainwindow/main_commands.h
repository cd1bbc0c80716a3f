#pragma once

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QWidget;

// Every command of the main window, created in one place: one QAction per menu item and
// tool-bar button, its objectName the command's name (mnuFindbookmark, cmdItemAdd, ...),
// an English caption until the language texts are put on it, and its shortcut.
//
// A command whose behaviour is not built yet is "unavailable": it exists, shows in its
// menu and stays disabled whatever the password gate or the selection says.
class TMainCommands : public QObject {
    Q_OBJECT
public:
    // Actions are children of the window, so tests find them with findChild.
    explicit TMainCommands(QWidget* window);

    // The command of this name; throws std::out_of_range for an unknown name (a typo in code).
    QAction* operator[](const QString& name) const;
    QAction* find(const QString& name) const; // nullptr when unknown
    QList<QAction*> all() const { return m_ordered; }

    // Marks a command as built (or not); an unavailable command is kept disabled.
    void SetAvailable(const QString& name, bool available);
    bool IsAvailable(const QString& name) const;
    // Enables the command when it is available; disables it otherwise.
    void Enable(const QString& name, bool enabled);

    // Marks a command as built, enabled, and runs `handler` on `receiver` when triggered.
    template <class Receiver, class Handler>
    QAction* Provide(const QString& name, Receiver* receiver, Handler handler)
    {
        QAction* action = (*this)[name];
        QObject::connect(action, &QAction::triggered, receiver, handler);
        SetAvailable(name, true);
        return action;
    }

private:
    QAction* make(const QString& name, const QString& caption, const QKeySequence& shortcut,
                  bool available);

    QWidget* m_window;
    QHash<QString, QAction*> m_byName;
    QList<QAction*> m_ordered;
};

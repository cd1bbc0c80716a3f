#pragma once

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QAction;
class QWidget;

// Whether a command may run while the collection is locked (its password not entered).
enum class TCommandAccess {
    Always,  // layout, modes, help, exit, switching the database file: nothing of the records
    Records, // shows, opens or changes records: refused while locked
};

// Every command of the main window, created in one place: one QAction per menu item and
// tool-bar button, its objectName the command's name (mnuFindbookmark, cmdItemAdd, ...),
// an English caption until the language texts are put on it, and its shortcut.
//
// A command gets its behaviour only through Provide, which runs it behind the password
// gate and turns an exception escaping it into an error notice. A command whose behaviour
// is not built yet is on NotBuiltYet(): it exists, shows in its menu and stays disabled.
class TMainCommands : public QObject {
    Q_OBJECT
public:
    // Actions are children of the window, so tests find them with findChild.
    explicit TMainCommands(QWidget* window);

    // The command of this name; throws std::out_of_range for an unknown name (a typo in code).
    QAction* operator[](const QString& name) const;
    QAction* find(const QString& name) const; // nullptr when unknown
    QList<QAction*> all() const { return m_ordered; }

    static const QStringList& NotBuiltYet();
    bool IsAvailable(const QString& name) const; // not on NotBuiltYet()
    TCommandAccess AccessOf(const QString& name) const;
    // How many handlers Provide gave the command (exactly one for a built command).
    int HandlerCount(const QString& name) const { return m_handlers.value(name); }
    // Enables the command when it is available; disables it otherwise.
    void Enable(const QString& name, bool enabled);

    // Gives the command its behaviour: `handler` is a member function of `receiver` or a
    // callable; it runs when the action is triggered and `receiver` still lives.
    template <class Receiver, class Handler>
    QAction* Provide(const QString& name, Receiver* receiver, Handler handler)
    {
        QAction* action = (*this)[name];
        ++m_handlers[name];
        QObject::connect(action, &QAction::triggered, receiver, [this, name, receiver, handler] {
            Run(name, [receiver, handler] {
                if constexpr (std::is_member_function_pointer_v<Handler>)
                    (receiver->*handler)();
                else
                    handler();
            });
        });
        return action;
    }

    // Runs the work of the named command: refused (false) when the gate is closed and the
    // command touches records; an exception is reported, never passed on.
    bool Run(const QString& name, const std::function<void()>& work);
    // The same for work that is not a named command but reaches records (the tray's marked
    // list, dropped files, the clipboard monitor, a handed-over page).
    bool RunOnRecords(const std::function<void()>& work);
    bool RecordsLocked() const { return isLocked && isLocked(); }

    // Set by the window: whether the collection is locked, how an error is shown, and what
    // follows work on the records (the counts in the status bar), whether it ended well or not.
    std::function<bool()> isLocked;
    std::function<void(const QString& text)> reportError;
    std::function<void()> recordsWorkDone;

private:
    QAction* make(const QString& name, const QString& caption, const QKeySequence& shortcut,
                  TCommandAccess access);
    bool run(const QString& name, TCommandAccess access, const std::function<void()>& work);

    QWidget* m_window;
    QHash<QString, QAction*> m_byName;
    QHash<QString, TCommandAccess> m_access;
    QHash<QString, int> m_handlers;
    QList<QAction*> m_ordered;
};

// While one lives, commands that pass the gate are recorded instead of run (tests that
// check which command a key or an entry point reaches).
class TCommandRunTestHook {
public:
    TCommandRunTestHook();
    ~TCommandRunTestHook();
    TCommandRunTestHook(const TCommandRunTestHook&) = delete;
    TCommandRunTestHook& operator=(const TCommandRunTestHook&) = delete;

    static TCommandRunTestHook* Active();

    QStringList ran;     // names of commands that would have run ("" for unnamed work)
    QStringList refused; // names refused by the gate
};

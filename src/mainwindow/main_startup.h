#pragma once

#include "platform/app_message_server.h"
#include "platform/instance_lock.h"

#include <QObject>
#include <QStringList>

#include <memory>

class TSignalWatcher;
class TfrmMain;

// The running program: its start-up sequence, the process-wide objects it makes and the
// way it ends. main() makes one, calls Start() and, when that succeeds, Exec().
class TLinkhoardApp : public QObject {
    Q_OBJECT
public:
    // The instance marker and the application message window are named after these.
    static constexpr const char* InstanceLockName = kInstanceLockName;
    static constexpr const char* MessageServerName = kMessageServerName;

    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit TLinkhoardApp(QStringList arguments, QObject* parent = nullptr);
    ~TLinkhoardApp() override;

    // Runs the start-up steps up to the message loop. False when another instance runs and
    // this one must end at once (nothing has been shown, read or written then).
    bool Start();
    // The message loop, until the main window has closed.
    int Exec();

    TfrmMain* MainForm() const { return m_form.get(); }
    TAppMessageServer* MessageServer() const { return m_server; }
    // How long Start() took, in milliseconds (for the start-up figures).
    qint64 StartMilliseconds() const { return m_startMs; }

    // "-add" as the first argument, blanks trimmed, any case.
    static bool IsAddArgument(const QStringList& arguments);

    // A termination signal or the end of the session: closes whatever boxes are open and
    // ends in the orderly way (save, settings, quit) once the message loop runs.
    void RequestTermination();

private:
    void finishTermination();

    QStringList m_arguments;
    std::unique_ptr<TInstanceLock> m_lock;
    std::unique_ptr<TfrmMain> m_form;
    TAppMessageServer* m_server = nullptr;
    TSignalWatcher* m_signals = nullptr;
    qint64 m_startMs = 0;
    bool m_running = false;     // the message loop runs
    bool m_terminating = false; // a termination request came
};

// The whole program: what main() runs.
int RunLinkhoard(int argc, char** argv);

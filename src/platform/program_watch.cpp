/*
 * Starts a program in its own session and tells the caller how the launch went. StartWatched
 * spawns it and reports a failed start itself; otherwise a TProgramWatch takes over the process id
 * and the report. The watch reports once, at the program's end or when the watch time is over,
 * whichever comes first. It needs the application object and a running event loop, and deletes
 * itself after reaping the program.
 */
#include "platform/program_watch.h"

#include "settings/my_strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kPollMs = 100;

QString Quoted(const QString& program)
{
    return QLatin1Char('"') + program + QLatin1Char('"');
}

// Empty only for a normal exit with status 0. The signal is checked first because an exit status
// has meaning only after a normal exit.
QString FailureOf(const QString& program, int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (WIFSIGNALED(status))
        return FormatText(StringsText("%s ended at once by signal %s."),
                          QStringList{Quoted(program), QString::number(WTERMSIG(status))});
    return FormatText(StringsText("%s ended at once with exit status %s."),
                      QStringList{Quoted(program), QString::number(WEXITSTATUS(status))});
}

// Watches one started program: reports how the launch went, then stays until the program
// ends so that it is reaped, not left as a zombie. Belongs to the application object.
class TProgramWatch : public QObject {
public:
    TProgramWatch(pid_t pid, const QString& program, QObject* context, TLaunchReport report, int watchMs)
        : QObject(QCoreApplication::instance())
        , m_pid(pid)
        , m_program(program)
        , m_context(context)
        , m_report(std::move(report))
    {
        // A program still running after this time counts as launched, so the report gets an empty
        // failure. The watch itself goes on, to reap the program later.
        QTimer::singleShot(watchMs, this, [this] { reportOnce({}); });
        // Called by number, so it needs no wrapper in the C library; a negative result leads to
        // polling below.
        m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (m_pidfd >= 0) {
            auto* notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
                // The descriptor stays readable once the program ended.
                if (reap())
                    notifier->setEnabled(false);
            });
        } else {
            // Kernels without process descriptors: asked in turn.
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this, poll] {
                if (reap())
                    poll->stop();
            });
            poll->start(kPollMs);
        }
    }

    ~TProgramWatch() override
    {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
    }

private:
    // True once the program has ended and was reaped.
    bool reap()
    {
        int status = 0;
        // WNOHANG keeps the event loop from blocking while the program runs; the result is then 0.
        const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended == 0)
            return false;
        // When waitpid fails there is no status to judge, and an empty failure is reported.
        reportOnce(ended == m_pid ? FailureOf(m_program, status) : QString());
        // Deferred, because this runs inside a signal of a child object that the deletion takes
        // along.
        deleteLater();
        return true;
    }

    void reportOnce(const QString& failure)
    {
        if (m_reported)
            return;
        // Set before the call, so that a report which runs the event loop cannot be sent twice.
        m_reported = true;
        // A context that is gone, or was null from the start, gets no report.
        if (m_context && m_report)
            m_report(failure);
    }

    pid_t m_pid;
    int m_pidfd = -1;
    QString m_program;
    QPointer<QObject> m_context;
    TLaunchReport m_report;
    bool m_reported = false;
};

} // namespace

void StartWatched(const QString& program, const QStringList& arguments, QObject* context, TLaunchReport report,
                  int watchMs)
{
    const QByteArray path = QFile::encodeName(program);
    // Owns the texts that argv points into, so it must stay unchanged until the spawn is done. The
    // first entry is the program's own path, as argv[0].
    std::vector<QByteArray> bytes{path};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    // posix_spawn finds the end of the list by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closes descriptors from 3 up in the new program, which would otherwise inherit files and
    // sockets open here. Output and error stay shared with this process.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, default signal handling and no blocked signals, as a program
    // started from the desktop has.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and default signals set above take effect only through these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error comes back as the result, not in errno. The path is used as given, without a
    // search of the PATH.
    const int error = ::posix_spawn(&pid, path.constData(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        if (report)
            report(FormatText(StringsText("%s could not be started: %s."),
                              QStringList{Quoted(program), QString::fromLocal8Bit(std::strerror(error))}));
        return;
    }
    // Not leaked: the application object is its parent, and it deletes itself once the program is
    // reaped.
    new TProgramWatch(pid, program, context, std::move(report), watchMs);
}

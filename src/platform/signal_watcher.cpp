/*
 * Carries a termination signal out of the handler, where very little may be called, into the event
 * loop. The handler writes the signal number as one byte into one end of a socket pair; the
 * notifier on the other end calls onReadable, which emits terminationRequested.
 */
#include "platform/signal_watcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminationSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    // Only async-signal-safe calls here; a full pipe just drops the repeat.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

} // namespace

TSignalWatcher::TSignalWatcher(QObject* parent)
    : QObject(parent)
{
}

TSignalWatcher::~TSignalWatcher()
{
    // The notifier is set only after Install has its socket pair, so a watcher that was never
    // installed leaves the signal actions alone.
    if (m_notifier) {
        for (const int number : WatchedSignals)
            ::signal(number, SIG_DFL);
    }
}

bool TSignalWatcher::Install()
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return false;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSignalWatcher::onReadable);

    // The handlers go in last, when the socket pair and the notifier are ready for a byte.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : WatchedSignals)
        ::sigaction(number, &action, nullptr);
    return true;
}

void TSignalWatcher::onReadable()
{
    unsigned char byte = 0;
    if (::read(g_pipe[1], &byte, 1) == 1)
        emit terminationRequested(byte);
}

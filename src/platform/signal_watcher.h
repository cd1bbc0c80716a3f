#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the termination signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the thread
// that made the watcher (self-pipe), so that the program can close in order instead of
// dying with unsaved data.
class TSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit TSignalWatcher(QObject* parent = nullptr);
    ~TSignalWatcher() override; // gives the signals their default action back

    // Installs the handlers; false when the pipe cannot be made.
    bool Install();

signals:
    void terminationRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

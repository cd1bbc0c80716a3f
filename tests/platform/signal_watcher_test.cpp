/*
 * Checks that TSignalWatcher turns termination signals into a Qt signal, delivered through the
 * event loop.
 */
#include "platform/signal_watcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

TEST(SignalWatcher, TerminationSignalsArriveAsRequestsAndNotAsDeath)
{
    TSignalWatcher watcher;
    ASSERT_TRUE(watcher.Install());
    QList<int> received;
    QObject::connect(&watcher, &TSignalWatcher::terminationRequested,
                     [&received](int number) { received.append(number); });

    // Without the watcher each of these would end the test program.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::raise(number);
        QElapsedTimer clock;
        clock.start();
        // Waits for each signal before the next is raised, which fixes the order compared below.
        // After 2 seconds it gives up, so a lost signal cannot hang the test.
        while (!received.contains(number) && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
}

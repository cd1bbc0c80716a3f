/*
 * Runs TBackgroundJob with work that ends at once or only when told to, and watches which
 * completion reports arrive. Reports are collected while WaitIdle or the test itself runs events.
 * The tests cover a run replaced by a newer one, an explicit stop and the destruction of a job
 * that is still working.
 */
#include "system/background_job.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs events until the job is idle or a few seconds have passed.
void WaitIdle(const TBackgroundJob& job)
{
    QDeadlineTimer deadline(5000);
    while (job.IsRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
}

// Work that runs until told to stop.
void UntilStopped(const std::atomic<bool>& stop)
{
    while (!stop)
        QThread::msleep(1);
}

TEST(BackgroundJob, ReportsOnlyTheLatestRunAndNothingAfterStop)
{
    TBackgroundJob job;
    QStringList reports;
    job.Start(UntilStopped, [&reports] { reports.append(QStringLiteral("first")); });
    // The first work can't end by itself, so this start has to stop it and drop its report.
    job.Start([](const std::atomic<bool>&) {}, [&reports] { reports.append(QStringLiteral("second")); });
    WaitIdle(job);
    EXPECT_EQ(reports, QStringList{QStringLiteral("second")});

    job.Start(UntilStopped, [&reports] { reports.append(QStringLiteral("stopped")); });
    EXPECT_TRUE(job.IsRunning());
    job.Stop();
    EXPECT_FALSE(job.IsRunning());
    // Events run twice with a pause between, so that a late report would still reach the list.
    QCoreApplication::processEvents();
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, QStringList{QStringLiteral("second")});
}

TEST(BackgroundJob, AJobDestroyedWhileRunningStopsItsWork)
{
    // Shared ownership keeps the flag alive for the work, even if that ends after the job is gone.
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    {
        TBackgroundJob job;
        job.Start([stopped](const std::atomic<bool>& stop) {
            UntilStopped(stop);
            *stopped = true;
        }, {});
    }
    QDeadlineTimer deadline(5000);
    while (!*stopped && !deadline.hasExpired())
        QThread::msleep(1);
    EXPECT_TRUE(*stopped);
}

} // namespace

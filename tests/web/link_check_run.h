#pragma once

#include "web/link_checker.h"

#include <QEventLoop>
#include <QList>
#include <QPair>
#include <QTimer>

#include <gtest/gtest.h>

// What a checker said while the test's event loop ran.
struct LinkCheckRecord {
    QList<TLinkCheckResult> results;
    QList<QPair<qint32, QString>> progress;
    QList<QPair<int, int>> counters;  // Finished() and Started() as each result came
    int runsFinished = 0;

    explicit LinkCheckRecord(TLinkChecker& checker)
    {
        QObject::connect(&checker, &TLinkChecker::Checked, &checker, [this, &checker](const TLinkCheckResult& result) {
            results.append(result);
            counters.append({checker.Finished(), checker.Started()});
        });
        QObject::connect(&checker, &TLinkChecker::Progress, &checker,
                         [this](qint32 id, const QString& message) { progress.append({id, message}); });
        QObject::connect(&checker, &TLinkChecker::RunFinished, &checker, [this] { ++runsFinished; });
    }

    const TLinkCheckResult* resultOf(qint32 id) const
    {
        for (const TLinkCheckResult& result : results) {
            if (result.BookmarkID == id)
                return &result;
        }
        return nullptr;
    }
};

// Runs the event loop until the checker's run has finished (or the time is up).
inline bool WaitForRun(TLinkChecker& checker, int timeoutMs = 15000)
{
    QEventLoop loop;
    QObject::connect(&checker, &TLinkChecker::RunFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// Lets the event loop run for a while, so that late signals would arrive.
inline void Settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

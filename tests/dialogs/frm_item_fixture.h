#pragma once

#include "dialogs/frm_item.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QThread>

#include <functional>

namespace lhtest {

// The notices a dialog sent to its caller.
struct NoticeLog {
    struct Notice {
        QString title;
        QString text;
        int seconds = 0;
    };
    QList<Notice> notices;

    TfrmItem::TNotice sink()
    {
        return [this](const QString& title, const QString& text, int seconds) {
            notices.append({title, text, seconds});
        };
    }
};

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Lets queued events run for a while, whatever happens.
inline void RunEventsFor(int milliseconds)
{
    WaitUntil([] { return false; }, milliseconds);
}

} // namespace lhtest

/*
 * Measures how soon a window paints and how long the event loop then stalls. An application-wide
 * event filter waits for the first paint, then hands over to a ticking timer, which reports once
 * the watch time is over. The application object must exist before the probe is created.
 */
#include "mainwindow/startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <ctime>

namespace {
constexpr qint64 kWatchMs = 3000;

qint64 ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

TStartupProbe::TStartupProbe(QWidget* window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    m_ticker.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(1);
    connect(&m_ticker, &QTimer::timeout, this, &TStartupProbe::tick);
    qApp->installEventFilter(this);
}

bool TStartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    // A paint of any child widget counts too, as window() leads to its top-level window.
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_window) {
        // Removed at once, so later paints cannot restart the measurement.
        qApp->removeEventFilter(this);
        QTextStream(stdout) << "painted" << Qt::endl;
        m_watching.start();
        m_sinceTick.start();
        m_lastCpuNs = ThreadCpuNs();
        m_ticker.start();
    }
    return false;
}

void TStartupProbe::tick()
{
    // The longest gap between two ticks is the stall: 41.2 ms is reported as 41 - 1 = 40 ms.
    m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
    m_sinceTick.start();
    const qint64 cpu = ThreadCpuNs();
    m_longestCpuNs = std::max(m_longestCpuNs, cpu - m_lastCpuNs);
    m_lastCpuNs = cpu;
    if (m_watching.elapsed() < kWatchMs)
        return;
    m_ticker.stop();
    // The timer's own millisecond is not a stall.
    QTextStream(stdout) << "stall " << std::max<qint64>(0, m_longestNs / 1000000 - 1) << " ms cpu "
                        << m_longestCpuNs / 1000000 << " ms" << Qt::endl;
}

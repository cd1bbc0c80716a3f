#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Start-up measurements for bench/measure_startup.sh: prints "painted" to stdout when the
// window is first painted, then watches the event loop for 3 s with a 1 ms timer and prints
// "stall N ms cpu M ms": the longest time the loop was kept from running (input waits that
// long), and the longest CPU time the thread spent between two turns of the loop (the
// program's own share of a stall on a machine that other programs keep busy).
class TStartupProbe : public QObject {
public:
    TStartupProbe(QWidget* window, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QWidget* m_window;
    QTimer m_ticker;
    QElapsedTimer m_watching;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_longestCpuNs = 0;
};

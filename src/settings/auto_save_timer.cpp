#include "settings/auto_save_timer.h"

#include <QTimer>

void ApplyAutoSaveTimer(QTimer& timer, bool enabled, int intervalMs)
{
    if (!enabled) {
        timer.stop();
        return;
    }
    // setInterval and start both restart a running timer.
    if (timer.isActive() && timer.interval() == intervalMs)
        return;
    timer.start(intervalMs);
}

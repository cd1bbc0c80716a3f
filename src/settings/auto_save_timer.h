#pragma once

class QTimer;

// Puts the auto-save setting on its timer: stopped when off, else running with the
// interval. A countdown already running with that interval goes on: applying the settings
// again (every view command does) must not push the next save further away.
void ApplyAutoSaveTimer(QTimer& timer, bool enabled, int intervalMs);

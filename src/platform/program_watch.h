#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// Why a launch failed, for a notice; empty when the program took what it was given.
using TLaunchReport = std::function<void(const QString& failure)>;

// How long a started program is watched: one that ends with an error within this time
// failed (a browser that cannot reach a display, a wrapper that finds nothing to run).
inline constexpr int kLaunchWatchMs = 1000;

// Starts `program` (a path) with `arguments`, never through a shell, in a session of its
// own: it outlives this program and is never stopped by it. `report` hears, once and only
// while `context` lives, an empty text when the program still runs after `watchMs` or has
// ended with status 0, else why it failed: it could not be started, or it ended with an
// error status or by a signal within that time. A failure to start is reported at once.
void StartWatched(const QString& program, const QStringList& arguments, QObject* context, TLaunchReport report,
                  int watchMs = kLaunchWatchMs);

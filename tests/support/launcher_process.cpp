/*
 * Runs the built linkhoardsvc as a child process and turns its end, or its being killed at the
 * time limit, into a LauncherRun.
 */
#include "support/launcher_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace lhtest {

QString LauncherProgram()
{
    return QStringLiteral(LH_BINARY_DIR "/linkhoardsvc");
}

LauncherRun RunLauncher(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(LauncherProgram(), arguments);
    while (!process.waitForFinished(5)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The wait also gives false for a process that ended while events ran; without this check
        // the loop would spin until the time limit.
        if (process.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() > timeoutMs) {
            process.kill();
            process.waitForFinished();
            return {-1, process.readAllStandardError(), clock.elapsed()};
        }
    }
    LauncherRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError();
    run.milliseconds = clock.elapsed();
    return run;
}

} // namespace lhtest

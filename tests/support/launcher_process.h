#pragma once

#include <QByteArray>
#include <QStringList>

namespace lhtest {

// Path of the built companion launcher.
QString LauncherProgram();

struct LauncherRun {
    int exitCode = -1;   // -1 when it did not end in time (it is killed then)
    QByteArray errors;   // what it wrote to stderr
    qint64 milliseconds = 0;
};

// Runs linkhoardsvc with the arguments in the test's isolated home. This process's events
// run meanwhile, so a program under test in this process can answer it.
LauncherRun RunLauncher(const QStringList& arguments, int timeoutMs = 20000);

} // namespace lhtest

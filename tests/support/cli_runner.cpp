/*
 * Runs the command-line program as a child process and collects its exit code and output. A
 * missing binary, a timeout or a crash returns early with the default result, whose exit code is
 * -1.
 */
#include "support/cli_runner.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace lhtest {

CliResult RunCli(const QStringList& arguments, const QString& standardOutputFile)
{
    const QString program = QStringLiteral(LH_BINARY_DIR "/linkhoard-cli");
    CliResult result;
    if (!QFile::exists(program)) {
        ADD_FAILURE() << "build linkhoard-cli first: " << program.toStdString();
        return result;
    }
    QProcess process;
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    // Waits in an event loop, so that a test server on this thread keeps answering.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Whichever comes first ends the loop: the exit, a process error or this timer.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    // Still running means that the time ran out; waiting after the kill lets the process end
    // before its object is destroyed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // Empty when standard output was sent to a file.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString PathInHome(const QString& name)
{
    return currentHome().root() + "/" + name;
}

} // namespace lhtest

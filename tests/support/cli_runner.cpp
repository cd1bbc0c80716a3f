#include "support/cli_runner.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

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
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString PathInHome(const QString& name)
{
    return currentHome().root() + "/" + name;
}

} // namespace lhtest

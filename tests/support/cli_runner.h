#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lhtest {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built linkhoard-cli with the arguments and waits for it (30 s at most); standard
// output goes to the file when one is named.
CliResult RunCli(const QStringList& arguments, const QString& standardOutputFile = {});

// A path in the current test home.
QString PathInHome(const QString& name);

} // namespace lhtest

/*
 * Starts Qt's core application and hands the arguments, without the program name, to TCliApp.
 */
#include "cli/cli_app.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return TCliApp(stdout, stderr, CliCommands()).Run(arguments);
}

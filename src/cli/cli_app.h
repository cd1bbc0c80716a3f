#pragma once

#include "cli/cli_command.h"

#include <QList>
#include <QStringList>

#include <cstdio>

// linkhoard-cli: finds the command named by the first argument in the command table,
// parses the rest for it, and runs it. Exit status 0 on success, 1 on a failure (one line
// on the message stream), 2 on a usage error (with the usage).
class TCliApp {
public:
    TCliApp(std::FILE* results, std::FILE* messages, QList<TCliCommand> commands);

    // arguments without the program name
    int Run(const QStringList& arguments);

private:
    int runCommand(const TCliCommand& command, const QStringList& arguments);
    int programUsageError(const QString& message);
    QString programUsage() const;
    QString programHelp() const;
    const TCliCommand* find(const QString& name) const;

    std::FILE* m_results;
    std::FILE* m_messages;
    QList<TCliCommand> m_commands;
};

// The command table: every command of linkhoard-cli, one row each.
QList<TCliCommand> CliCommands();

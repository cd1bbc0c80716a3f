#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QCommandLineParser;
class TCliOutput;
struct TCliCommand;

// The exit status of every command.
enum TCliExit : int {
    kCliSuccess = 0, // also a search that found nothing
    kCliFailure = 1, // said in one line on the message stream
    kCliUsage = 2,   // said with the command's usage
};

// A positional argument as the usage shows it: "FILE", "[FILE]" (may be left out) or
// "FILE..." (one or more).
struct TCliArgument {
    QString Name;
    QString Description;
};

// What a command is given when it runs.
class TCliCall {
public:
    TCliCall(const TCliCommand& command, const QCommandLineParser& parser, TCliOutput& output);

    QString Argument(qsizetype index) const;
    QStringList Arguments() const;
    bool IsSet(const QString& option) const;
    QString Value(const QString& option) const;
    TCliOutput& Output() const { return m_output; }

    // Says the message and the command's usage; returns kCliUsage.
    int UsageError(const QString& message) const;
    // Says the message as one line; returns kCliFailure.
    int Failure(const QString& message) const;

private:
    const TCliCommand& m_command;
    const QCommandLineParser& m_parser;
    TCliOutput& m_output;
};

// One command of linkhoard-cli: a row of the command table (cli_commands.cpp).
struct TCliCommand {
    QString Name;
    QString Summary; // one line for the program's help
    QList<TCliArgument> Arguments;
    QList<QCommandLineOption> Options;
    std::function<int(TCliCall&)> Run;

    // "linkhoard-cli dump [--key KEY] FILE"
    QString Synopsis() const;
    // The command's --help.
    QString HelpText() const;
    // The range of positional arguments it takes (maximum -1: no limit).
    qsizetype MinimumArguments() const;
    qsizetype MaximumArguments() const;
};

// Options several commands share; their values are checked before a command runs.
QCommandLineOption KeyOption();   // --key KEY: the database key
QCommandLineOption ForceOption(); // --force: write a database a running program has open
// What is wrong with the shared options given; empty when nothing is.
QString CheckSharedOptions(const QCommandLineParser& parser);
// The database key: --key, else the program's default.
QString DatabaseKeyOf(const TCliCall& call);

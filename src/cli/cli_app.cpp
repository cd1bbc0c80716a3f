/*
 * Dispatches the command line: the first argument picks version, help or a command, and the rest
 * goes to that command's own parser. runCommand settles what commands have in common (help, number
 * of arguments, shared options, escaping exceptions), so a command's Run starts with arguments
 * that passed these tests. Results and messages go to two separate streams, and the exit code
 * tells success, failure and wrong usage apart. Usage and help texts are built from the command
 * list, so a command added there shows up in them by itself.
 */
#include "cli/cli_app.h"

#include "cli/cli_output.h"
#include "settings/product_info.h"

#include <QCommandLineParser>

#include <exception>

namespace {

// Looked at only for the first argument; after a command name, -h and --help are handled by that
// command's parser.
bool IsHelp(const QString& argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help")
        || argument == QLatin1String("help");
}

bool IsVersion(const QString& argument)
{
    return argument == QLatin1String("-v") || argument == QLatin1String("--version");
}

// Qt's parser says "Unknown option 'x'."; the messages here are lower case, unpunctuated.
QString ParserError(const QString& text)
{
    QString message = text.trimmed();
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    // An empty message has no first character to change.
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    return message;
}

} // namespace

TCliApp::TCliApp(std::FILE* results, std::FILE* messages, QList<TCliCommand> commands)
    : m_results(results)
    , m_messages(messages)
    , m_commands(std::move(commands))
{
}

// Points into m_commands, so the result is good only as long as that list is not changed. Names
// must match exactly, letter case included; nullptr means there is no such command.
const TCliCommand* TCliApp::find(const QString& name) const
{
    for (const TCliCommand& command : m_commands) {
        if (command.Name == name)
            return &command;
    }
    return nullptr;
}

QString TCliApp::programUsage() const
{
    QString text;
    // The first line starts with "usage: " and later ones with seven spaces, which puts the
    // synopses in one column.
    for (const TCliCommand& command : m_commands)
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ")) + command.Synopsis() + QLatin1Char('\n');
    return text + QStringLiteral("       linkhoard-cli [COMMAND] --help | --version\n");
}

QString TCliApp::programHelp() const
{
    QString text = QStringLiteral("linkhoard-cli, the command-line companion of %1 %2, for scripts.\n\n")
                       .arg(QLatin1String(kProductTitle), QLatin1String(kProductVersion));
    text += programUsage() + QStringLiteral("\nCommands:\n");
    // The longest name sets the column: with "check" and "cleanup" width is 7, and both are padded
    // to 9 so the summaries line up two spaces after the longest.
    qsizetype width = 0;
    for (const TCliCommand& command : m_commands)
        width = qMax(width, command.Name.size());
    for (const TCliCommand& command : m_commands)
        text += QStringLiteral("  ") + command.Name.leftJustified(width + 2) + command.Summary + QLatin1Char('\n');
    text += QStringLiteral(
        "\n\"linkhoard-cli COMMAND --help\" tells a command's arguments and options.\n"
        "Results go to the standard output, messages to the standard error.\n"
        "Exit status: 0 success, 1 failure (said in one line), 2 usage error.\n");
    return text;
}

int TCliApp::programUsageError(const QString& message)
{
    TCliOutput output(m_results, m_messages);
    output.Error(message);
    output.Message(programUsage());
    return kCliUsage;
}

int TCliApp::Run(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return programUsageError(QStringLiteral("no command given"));
    const QString& first = arguments.first();
    TCliOutput output(m_results, m_messages);
    if (IsVersion(first)) {
        output.Write(QStringLiteral("%1 %2\n").arg(QLatin1String(kProductTitle), QLatin1String(kProductVersion)).toUtf8());
        return output.Finish() ? kCliSuccess : kCliFailure;
    }
    if (IsHelp(first)) {
        // "help dump" is "dump --help".
        if (arguments.size() > 1) {
            // The name is looked up like any command, so help for an unknown one is a usage error,
            // not the general help.
            if (const TCliCommand* command = find(arguments.at(1)))
                output.Write(command->HelpText().toLocal8Bit());
            else
                return programUsageError(QStringLiteral("unknown command '%1'").arg(arguments.at(1)));
        } else {
            output.Write(programHelp().toLocal8Bit());
        }
        return output.Finish() ? kCliSuccess : kCliFailure;
    }
    const TCliCommand* command = find(first);
    if (!command) {
        // Only the wording depends on the dash; both cases end as a usage error with the program's
        // usage.
        return programUsageError(first.startsWith(QLatin1Char('-'))
                                     ? QStringLiteral("unknown option '%1'").arg(first)
                                     : QStringLiteral("unknown command '%1'").arg(first));
    }
    return runCommand(*command, arguments.mid(1));
}

// Builds a parser for this one call, so the options of different commands can't clash. The parser
// and the output are local and the call works on them, which means a command must not keep the
// call beyond its Run.
int TCliApp::runCommand(const TCliCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.addOptions(command.Options);
    TCliOutput output(m_results, m_messages);
    TCliCall call(command, parser, output);
    // parse only reports an error, where process would print it and end the program itself. The
    // parser takes the first entry as the program's name and skips it, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("linkhoard-cli")} + arguments))
        return call.UsageError(ParserError(parser.errorText()));
    // Comes before the argument counts, so that a command's --help works without the arguments it
    // otherwise requires.
    if (parser.isSet(help)) {
        output.Write(command.HelpText().toLocal8Bit());
        return output.Finish() ? kCliSuccess : kCliFailure;
    }
    const qsizetype given = parser.positionalArguments().size();
    // The number given is also the index of the first missing argument: with one of two given,
    // Arguments[1] is named in the message.
    if (given < command.MinimumArguments()) {
        QString missing = command.Arguments.value(given).Name;
        // Takes the dots out of a name such as "FILE...", so that the message holds the bare name.
        missing.remove(QStringLiteral("..."));
        return call.UsageError(QStringLiteral("missing %1").arg(missing));
    }
    // A negative maximum means any number is accepted. Otherwise the argument at that index is the
    // first one too many: with a maximum of 1 and three given, the second is named.
    if (command.MaximumArguments() >= 0 && given > command.MaximumArguments())
        return call.UsageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(command.MaximumArguments())));
    // An empty text means the shared options are in order; anything else is the message to show.
    const QString wrong = CheckSharedOptions(parser);
    if (!wrong.isEmpty())
        return call.UsageError(wrong);
    try {
        return command.Run(call);
    } catch (const std::exception& error) {
        // Whatever escapes a command is still one line and a failure, never a crash.
        return call.Failure(QString::fromLocal8Bit(error.what()));
    }
}

/*
 * Turns a row of the command table into its usage line, help text and argument limits, and gives a
 * handler its view of the parsed command line. The limits are not stored but read from the
 * notation of the argument names, so that notation decides both what the usage shows and how many
 * arguments are taken. A handler gets a TCliCall and can return the result of UsageError or
 * Failure directly as its exit status.
 */
#include "cli/cli_command.h"

#include "cli/cli_output.h"
#include "platform/code_page.h"
#include "store/database_key.h"

#include <QCommandLineParser>

namespace {

const QString kKey = QStringLiteral("key");
const QString kForce = QStringLiteral("force");
// The longest key the database format takes, as 8-bit text.
constexpr qsizetype kMaxKeyBytes = 128;

QString OptionSynopsis(const QCommandLineOption& option)
{
    // The last name is the one shown, so an option with a short and a long name must list the long
    // one last.
    QString text = QStringLiteral("--") + option.names().constLast();
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

QString OptionNames(const QCommandLineOption& option)
{
    QStringList names;
    // A single letter gets one dash: the names o and output with the value FILE give "-o, --output
    // FILE".
    for (const QString& name : option.names())
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// "  NAME  description" lines with the descriptions in one column.
QString Columns(const QList<QPair<QString, QString>>& rows)
{
    // The widest name sets the column: names of 4 and 6 letters are both padded to 8, so with the
    // indent their descriptions start after 10 characters.
    qsizetype width = 0;
    for (const auto& row : rows)
        width = qMax(width, row.first.size());
    QString text;
    for (const auto& row : rows)
        text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + row.second + QLatin1Char('\n');
    return text;
}

} // namespace

TCliCall::TCliCall(const TCliCommand& command, const QCommandLineParser& parser, TCliOutput& output)
    : m_command(command)
    , m_parser(parser)
    , m_output(output)
{
}

QString TCliCall::Argument(qsizetype index) const
{
    // An index past the end gives an empty string, so a handler can ask for a left-out optional
    // argument without checking the count.
    return m_parser.positionalArguments().value(index);
}

QStringList TCliCall::Arguments() const
{
    return m_parser.positionalArguments();
}

bool TCliCall::IsSet(const QString& option) const
{
    return m_parser.isSet(option);
}

QString TCliCall::Value(const QString& option) const
{
    return m_parser.value(option);
}

int TCliCall::UsageError(const QString& message) const
{
    m_output.Error(message);
    m_output.Message(QStringLiteral("usage: ") + m_command.Synopsis() + QLatin1Char('\n'));
    return kCliUsage;
}

int TCliCall::Failure(const QString& message) const
{
    m_output.Error(message);
    return kCliFailure;
}

QString TCliCommand::Synopsis() const
{
    QString text = QStringLiteral("linkhoard-cli ") + Name;
    for (const QCommandLineOption& option : Options)
        text += QStringLiteral(" [") + OptionSynopsis(option) + QLatin1Char(']');
    for (const TCliArgument& argument : Arguments)
        text += QLatin1Char(' ') + argument.Name;
    return text;
}

QString TCliCommand::HelpText() const
{
    QString text = QStringLiteral("usage: ") + Synopsis() + QStringLiteral("\n\n") + Summary + QLatin1Char('\n');
    if (!Arguments.isEmpty()) {
        QList<QPair<QString, QString>> rows;
        for (const TCliArgument& argument : Arguments)
            rows.append({argument.Name, argument.Description});
        text += QStringLiteral("\nArguments:\n") + Columns(rows);
    }
    QList<QPair<QString, QString>> rows;
    for (const QCommandLineOption& option : Options)
        rows.append({OptionNames(option), option.description()});
    // Help is not among Options, so its row is added here; a command without options still gets
    // this section.
    rows.append({QStringLiteral("-h, --help"), QStringLiteral("Shows this help.")});
    return text + QStringLiteral("\nOptions:\n") + Columns(rows);
}

qsizetype TCliCommand::MinimumArguments() const
{
    qsizetype count = 0;
    // A leading bracket marks an argument that may be left out: IN and OUT count 2, "[FILE]"
    // counts 0 and "FILE..." counts 1.
    for (const TCliArgument& argument : Arguments)
        count += argument.Name.startsWith(QLatin1Char('[')) ? 0 : 1;
    return count;
}

qsizetype TCliCommand::MaximumArguments() const
{
    // The dots must end the last name to lift the limit: "[FILE]..." means none or more.
    if (!Arguments.isEmpty() && Arguments.constLast().Name.endsWith(QStringLiteral("...")))
        return -1;
    return Arguments.size();
}

QCommandLineOption KeyOption()
{
    return QCommandLineOption(kKey, QStringLiteral("The database key (default: the program's own)."),
                              QStringLiteral("KEY"));
}

QCommandLineOption ForceOption()
{
    return QCommandLineOption(kForce, QStringLiteral("Writes the database even when a running linkhoard has it open."));
}

QString CheckSharedOptions(const QCommandLineParser& parser)
{
    // The limit is on bytes after conversion, not on characters: 128 bytes pass, 129 do not.
    // Looking in optionNames first lets this run for commands that do not declare --key, such as
    // fetch.
    if (parser.optionNames().contains(kKey) && ToSystemCodePage(parser.value(kKey)).size() > kMaxKeyBytes)
        return QStringLiteral("the key is longer than %1 bytes").arg(kMaxKeyBytes);
    return {};
}

QString DatabaseKeyOf(const TCliCall& call)
{
    return call.IsSet(kKey) ? call.Value(kKey) : QString::fromLatin1(kDefaultDatabaseKey);
}

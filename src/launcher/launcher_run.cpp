/*
 * Turns the launcher's command line into an optional page, stores that page in the hand-over file
 * and then lets DeliverHandOver act on whatever the file holds. Parsing signals a refusal by
 * exception, so a refused request ends before anything is written. The write has to come before
 * the delivery, because the delivery returns at once when there is no file.
 */
#include "launcher/launcher_run.h"

#include "launcher/companion_launcher.h"
#include "system/handover_file.h"
#include "system/handover_request.h"
#include "system/program_info_option.h"
#include "system/registry_helpers.h"

#include <QCommandLineParser>

#include <optional>

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

void say(std::FILE* err, const QString& line)
{
    std::fprintf(err, "linkhoardsvc: %s\n", line.toLocal8Bit().constData());
}

// The page the options bring; nullopt without one. Throws EHandOverRefused.
std::optional<THandOverRequest> requestFrom(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption url(QStringLiteral("url"), QString(), QStringLiteral("URL"));
    const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("TITLE"));
    const QCommandLineOption link(QStringLiteral("from-link"), QString(), QStringLiteral("LINK"));
    parser.addOptions({url, title, link});
    // parse() reports a failure through its result, where process() would print its own message
    // and end the program.
    if (!parser.parse(arguments))
        throw EHandOverRefused(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw EHandOverRefused("unexpected argument");
    // The parser collects repeated options and value() would quietly take the last one, so "--url
    // a --url b" is refused here.
    for (const QCommandLineOption* option : {&url, &title, &link}) {
        if (parser.values(*option).size() > 1)
            throw EHandOverRefused("--" + option->names().first().toStdString() + " given twice");
    }
    if (parser.isSet(link)) {
        if (parser.isSet(url) || parser.isSet(title))
            throw EHandOverRefused("--from-link goes alone");
        return HandOverRequestFromLink(parser.value(link));
    }
    if (parser.isSet(title) && !parser.isSet(url))
        throw EHandOverRefused("--title needs --url");
    if (parser.isSet(url))
        return HandOverRequest(parser.value(url), parser.value(title));
    return std::nullopt;
}

} // namespace

int RunCompanionLauncher(const QStringList& arguments, const QString& launcherFolder, std::FILE* err)
{
    std::optional<THandOverRequest> request;
    try {
        request = requestFrom(arguments);
    } catch (const EHandOverRefused& refused) {
        say(err, QString::fromStdString(refused.what()));
        // The first line of the help is the usage.
        std::fprintf(err, "%s\n", LauncherHelp().section(QLatin1Char('\n'), 0, 0).toLocal8Bit().constData());
        return kUsageError;
    }
    // Without a page the file is left as it is, so one waiting from an earlier run is still
    // delivered below.
    if (request) {
        try {
            WriteHandOverFile(HandOverFilePath(GetAppDataFolder()), request->Title, request->URL);
        } catch (const std::exception& error) {
            say(err, QString::fromLocal8Bit(error.what()));
            return kWriteError;
        }
    }
    // The result does not reach the exit status: a page nobody took stays in its file.
    DeliverHandOver(launcherFolder);
    return 0;
}

/*
 * Translates the command line into a TExportRequest, loads the database and hands both to
 * RunExport. The format and the category are checked before the load, so a usage error appears
 * before any password is asked for. Load and export failures end with exit status 1, usage errors
 * with 2.
 */
#include "cli/export_command.h"

#include "cli/cli_command.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "exchange/export_error.h"
#include "exchange/export_run.h"
#include "platform/app_paths.h"
#include "store/my_bookmark.h"

namespace {

const QString kCategory = QStringLiteral("category");
const QString kTemplates = QStringLiteral("templates");

} // namespace

QList<QCommandLineOption> ExportCommandOptions()
{
    return {QCommandLineOption(kCategory, QStringLiteral("Only this category and what lies below it."),
                               QStringLiteral("ID")),
            QCommandLineOption(kTemplates,
                               QStringLiteral("The folder of plain.htm and dynamic.htm (default: the shipped ones)."),
                               QStringLiteral("DIR"))};
}

int RunExportCommand(TCliCall& call)
{
    const std::optional<TExportFormat> format = ExportFormatByCliName(call.Argument(0));
    if (!format)
        return call.UsageError(QStringLiteral("unknown format \"%1\"; one of: %2")
                                   .arg(call.Argument(0), ExportFormatCliNames()));
    TExportRequest request;
    request.Format = *format;
    request.Path = call.Argument(2);
    if (call.IsSet(kCategory)) {
        bool number = false;
        // The whole value must be a number: "12" is taken, while "12x" sets number to false.
        // Whether such a category exists is not checked here.
        request.CategoryID = call.Value(kCategory).toInt(&number);
        if (!number)
            return call.UsageError(QStringLiteral("--category takes a category ID"));
    }
    // A folder given with --templates replaces the shipped one as a whole; the two are not merged.
    request.TemplatesFolder =
        call.IsSet(kTemplates) ? call.Value(kTemplates) : ShippedResourceFolder(QStringLiteral("templates"));

    const QString database = call.Argument(1);
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, database);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(database, status));
    try {
        // The export works on the collection in memory, and nothing here saves the database back.
        RunExport(bookmarks, request);
    } catch (const TExportError& error) {
        return call.Failure(error.Message());
    }
    return kCliSuccess;
}

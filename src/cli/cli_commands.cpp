/*
 * Builds the table that ties each command name to its help texts, its arguments, its options and
 * the handler that runs it. The rows are data for the usage, the help and the argument limits, so
 * a change to a row changes what the command accepts as well as what it prints. Options shared by
 * several commands come from common functions, which keeps their names and descriptions the same
 * everywhere. The handler receives a TCliCall, and the number it returns is the exit status.
 */
#include "cli/cli_app.h"

#include "cli/check_command.h"
#include "cli/cleanup_command.h"
#include "cli/database_commands.h"
#include "cli/export_command.h"
#include "cli/fetch_command.h"
#include "cli/find_command.h"
#include "cli/database_password.h"
#include "cli/import_command.h"
#include "cli/password_command.h"
#include "exchange/export_formats.h"

// Adding a command: write its handler (int Run...(TCliCall&)) and give it a row here.
QList<TCliCommand> CliCommands()
{
    // Shared by the rows that show the database as FILE; the others call it DB, IN or OUT and
    // describe it in place. The name has neither brackets nor dots, so it stands for exactly one
    // required argument.
    const TCliArgument file{QStringLiteral("FILE"), QStringLiteral("The database file.")};
    // Each row is filled by position, in the order of TCliCommand's fields. The arguments must
    // stand in the order in which the handler indexes them: export reads FORMAT as 0, DB as 1 and
    // OUT as 2, and two swapped entries would still compile. A row must also declare the options
    // its handler asks for: LoadDatabase looks at --key and --password-file, and LockForWriting at
    // --force. In the export row the QList is spelled out because a bare brace list cannot be
    // joined to another list with +.
    return {
        {QStringLiteral("dump"),
         QStringLiteral("The database as JSON Lines: a header object, then one object per record in file order."),
         {file},
         {KeyOption(), PasswordFileOption()},
         RunDump},
        {QStringLiteral("resave"),
         QStringLiteral("Loads IN into an empty collection and saves it to OUT (nothing is written unless IN "
                        "loads cleanly)."),
         {{QStringLiteral("IN"), QStringLiteral("The database to read.")},
          {QStringLiteral("OUT"), QStringLiteral("The database to write.")}},
         {KeyOption(), PasswordFileOption(), ForceOption()},
         RunResave},
        {QStringLiteral("stats"),
         QStringLiteral("The counts: \"Folders : N, Bookmarks : N, Marked Bookmarks : N\"."),
         {file},
         {KeyOption(), PasswordFileOption()},
         RunStats},
        {QStringLiteral("import"),
         QStringLiteral("Adds the bookmarks of SOURCE (ie, opera, netscape, chromium, firefox) in IN to DB, under a new "
                        "top-level category, and prints {\"categories\":N,\"bookmarks\":M}; DB is made when missing."),
         {{QStringLiteral("SOURCE"), QStringLiteral("ie (a favorites folder of shortcut files), opera (a hotlist "
                                                    "file), netscape (a bookmark file), chromium (a Bookmarks "
                                                    "file), firefox (a places.sqlite).")},
          {QStringLiteral("IN"), QStringLiteral("The bookmarks to read.")},
          {QStringLiteral("DB"), QStringLiteral("The database to add them to.")}},
         {KeyOption(), PasswordFileOption(), ForceOption()},
         RunImport},
        {QStringLiteral("check"),
         QStringLiteral("Checks the bookmarks' addresses: one JSON line per bookmark (status, size, title, keywords, "
                        "description, error) as its check ends; --write stores the results into DB."),
         {file},
         CheckOptions(),
         RunCheck},
        {QStringLiteral("cleanup"),
         QStringLiteral("One JSON line per finding (kind: duplicate, duplicate-category, moved, dead, nameless, "
                        "empty-category); --apply fixes one kind and saves DB."),
         {{QStringLiteral("DB"), QStringLiteral("The database file.")}},
         CleanupOptions(),
         RunCleanup},
        {QStringLiteral("export"),
         QStringLiteral("Writes the bookmarks in one of the export formats, as the export window does."),
         {{QStringLiteral("FORMAT"), QStringLiteral("One of: ") + ExportFormatCliNames() + QLatin1Char('.')},
          {QStringLiteral("DB"), QStringLiteral("The database file.")},
          {QStringLiteral("OUT"), QStringLiteral("The file to write; the folder for ie.")}},
         QList<QCommandLineOption>{KeyOption(), PasswordFileOption()} + ExportCommandOptions(),
         RunExportCommand},
        {QStringLiteral("find"),
         QStringLiteral("The bookmarks holding every word of TEXT (in any order; case and accents aside unless --case), "
                        "as the record lines of dump."),
         {{QStringLiteral("TEXT"), QStringLiteral("The words to look for.")}, file},
         {KeyOption(), PasswordFileOption(), FindInOption(), FindCaseOption(), FindWordsOption()},
         RunFind},
        {QStringLiteral("password"),
         QStringLiteral("Sets, changes or removes the password that encrypts DB (change and remove need the "
                        "current one)."),
         {{QStringLiteral("ACTION"), QStringLiteral("set, change or remove.")},
          {QStringLiteral("DB"), QStringLiteral("The database file.")}},
         PasswordCommandOptions(),
         RunPassword},
        {QStringLiteral("fetch"),
         QStringLiteral("What \"Get From Web\" would fill for a page, as one JSON object."),
         {{QStringLiteral("URL"), QStringLiteral("The page's address.")}},
         {},
         RunFetchCommand},
    };
}

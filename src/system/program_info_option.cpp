/*
 * Answers the two information options and holds the help texts of both programs. InfoOptionAnswer
 * only returns text; printing it and ending the program is left to the caller, which also chooses
 * the help text to pass in.
 */
#include "system/program_info_option.h"

#include "product_version.h"

// The comparison is exact, so "--Help" or an empty argument gives nullopt and the program starts
// as usual. The version line gets its line feed here, while the help text is returned untouched
// and must bring its own, as both texts below do.
std::optional<QString> InfoOptionAnswer(const QString& firstArgument, const QString& help)
{
    if (firstArgument == QLatin1String("--version"))
        return QString::fromLatin1(kProductLine) + QLatin1Char('\n');
    if (firstArgument == QLatin1String("--help"))
        return help;
    return std::nullopt;
}

QString LinkhoardHelp()
{
    // Both values go in through one arg call, which fills %1 and %2 in a single pass, so a percent
    // sign in the title is not taken for a placeholder.
    return QStringLiteral(
               "usage: linkhoard [-add]\n"
               "       linkhoard --help | --version\n"
               "\n"
               "%1 %2, the desktop bookmark manager: the main window over one encrypted\n"
               "database of web bookmarks. Only the first argument counts; others are ignored.\n"
               "\n"
               "Options:\n"
               "  -add       Adds the page waiting in the hand-over file (any case; linkhoardsvc\n"
               "             starts the program so when none runs).\n"
               "  --help     Shows this help.\n"
               "  --version  Shows the name and version.\n"
               "\n"
               "The program folder (settings, database) is $LINKHOARD_HOME when set.\n")
        .arg(QLatin1String(kProductTitle), QLatin1String(kProductVersion));
}

QString LauncherHelp()
{
    // The options and exit statuses are plain text here, so a change in the launcher's behaviour
    // has to be repeated in these lines.
    return QStringLiteral(
               "usage: linkhoardsvc [--url URL [--title TITLE] | --from-link LINK]\n"
               "       linkhoardsvc --help | --version\n"
               "\n"
               "The companion launcher of %1 %2: writes the page it is given to the hand-over\n"
               "file, then tells the running linkhoard to add it, or starts linkhoard -add.\n"
               "Without options it delivers a page already waiting in the hand-over file.\n"
               "\n"
               "Options:\n"
               "  --url URL         The address of the page to add.\n"
               "  --title TITLE     Its title (with --url).\n"
               "  --from-link LINK  A link linkhoard:add?url=...&title=... as a browser passes it.\n"
               "  --help            Shows this help.\n"
               "  --version         Shows the name and version.\n"
               "\n"
               "Exit status: 0 done (also when nobody could be reached: the page waits),\n"
               "1 the hand-over file could not be written, 2 usage error or a page refused.\n")
        .arg(QLatin1String(kProductTitle), QLatin1String(kProductVersion));
}

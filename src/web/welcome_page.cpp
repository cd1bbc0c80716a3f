/*
 * Builds the start page as one HTML string and gathers the values it shows. Collecting asks the
 * registry, the browser lookup and the settings, and falls back to the profile folder where the
 * hive names none; building then only formats what it is given. The two steps share nothing but
 * the value struct, so a page can be built from values made by hand. A registry exception costs
 * one table row its value, not the whole page.
 */
#include "web/welcome_page.h"

#include "platform/browser_command.h"
#include "platform/registry.h"
#include "product_version.h"
#include "settings/my_strings.h"
#include "system/registry_helpers.h"

#include <QStringList>

#include <exception>

namespace {

// The greeting's paragraph, as the language files name it.
constexpr const char* kIntro =
    "TW Linkhoard is a highly sophisticated tool for storing all your bookmarks. It allows you to store, organize, "
    "comment and check your Internet pages. A flexible sorting system, combined with an incremental search facility "
    "provides you with quick access to the bookmarks you currently desire. Each bookmark placed in TW Linkhoard has "
    "many description fields about bookmark that can easily be retrieved directly from Internet page.";

// Both cells are escaped here, so callers pass plain text; escaping it beforehand would show the
// entities to the user.
QString row(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td bgcolor=\"#ffffff\">") + label.toHtmlEscaped()
           + QStringLiteral("</td><td bgcolor=\"#ffffff\">") + value.toHtmlEscaped() + QStringLiteral("</td></tr>");
}

// An empty result stands for a key that does not open, a value that is not a string and a registry
// error alike. The caller cannot tell them apart and needs only the fallback.
QString shellFolder(const char* name)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKeyReadOnly(QString::fromLatin1(kShellFoldersKey))
            && registry.GetDataType(QString::fromLatin1(name)) == TRegDataType::rdString)
            return registry.ReadString(QString::fromLatin1(name));
    } catch (const std::exception&) {
    }
    return {};
}

// Read from the machine's hive, unlike the shell folders, under a key built from the product
// title. The type is checked first, so a value of another kind gives an empty row.
QString lastVisitedPage()
{
    try {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        const QString key = QStringLiteral("SOFTWARE\\") + QString::fromLatin1(kProductTitle) + QStringLiteral("\\WebPages");
        if (registry.OpenKeyReadOnly(key) && registry.GetDataType(QStringLiteral("LastVisitedPage")) == TRegDataType::rdString)
            return registry.ReadString(QStringLiteral("LastVisitedPage"));
    } catch (const std::exception&) {
    }
    return {};
}

} // namespace

QString BuildWelcomePage(const TWelcomeValues& values)
{
    QStringList lines;
    // The empty strings at both ends become a newline before the doctype and one after the closing
    // tag when the lines are joined.
    lines << QString()
          << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
          << QStringLiteral("<html><head>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">")
          << QStringLiteral("<title></title>")
          << QStringLiteral("<style type=\"text/css\">")
          << QStringLiteral("body, p, td { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 8pt; }")
          << QStringLiteral("h1, h2, h3, h4, h5 { font-family: Verdana, Arial, Helvetica, sans-serif; "
                            "font-size: 10pt; color: #0099ff; }")
          << QStringLiteral("</style>")
          << QStringLiteral("</head><body>")
          << QStringLiteral("<h3>") + FormatText(StringsText("Welcome to %s"), QString::fromLatin1(kProductLine)).toHtmlEscaped()
                 + QStringLiteral("</h3>")
          << QStringLiteral("<hr>")
          << QStringLiteral("<p>") + StringsText(kIntro).toHtmlEscaped() + QStringLiteral("</p>")
          << QStringLiteral("<table align=\"center\" width=\"75%\" height=\"75%\" border=\"0\" cellpadding=\"1\" "
                            "cellspacing=\"1\" bgcolor=\"#ccccff\">")
          << row(StringsText("Default Browser"),
                 values.DefaultBrowser.isEmpty() ? StringsText("No Default Webbrowser!") : values.DefaultBrowser)
          << row(StringsText("Start page of the web panel"), values.HomePage)
          << row(StringsText("Cookies Path"), values.CookiesPath) << row(StringsText("Favorites Path"), values.FavoritesPath)
          << row(StringsText("History Path"), values.HistoryPath) << row(StringsText("Cookie"), values.Cookie)
          << row(StringsText("Last Visited Page"), values.LastVisitedPage)
          << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>") << QString();
    return lines.join(QLatin1Char('\n'));
}

TWelcomeValues CollectWelcomeValues(const QString& profileFolder)
{
    TWelcomeValues values;
    const TBrowserCommand browser = FindBrowserCommand();
    // Program and arguments are joined by single blanks for reading; with no quoting, the text is
    // not a command line to run. When no browser is found the field stays empty, and the page
    // shows its own notice instead.
    if (!browser.isEmpty())
        values.DefaultBrowser = (QStringList{browser.Program} + browser.Arguments).join(QLatin1Char(' '));
    values.HomePage = GetBrowserStartPage();
    // The panel keeps its cookies and history in its own profile unless the hive names
    // other folders.
    values.CookiesPath = shellFolder("Cookies");
    // Each folder falls back by itself: a hive that names Cookies but not History gives its own
    // folder for the first and the profile folder for the second.
    if (values.CookiesPath.isEmpty())
        values.CookiesPath = profileFolder;
    values.FavoritesPath = GetFavoritesFolder();
    values.HistoryPath = shellFolder("History");
    if (values.HistoryPath.isEmpty())
        values.HistoryPath = profileFolder;
    values.LastVisitedPage = lastVisitedPage();
    return values;
}

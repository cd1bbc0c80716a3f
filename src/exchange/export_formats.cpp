/*
 * Holds the table of export formats and looks rows up by enum value, list index or command-line
 * name. The enum value is the row number, so the rows must stay in the order of TExportFormat;
 * nothing checks this.
 */
#include "exchange/export_formats.h"

#include "platform/app_paths.h"
#include "product_version.h"

#include <QDir>
#include <QStringList>

namespace {

// The two flags closing each row are Utf8 and OwnerOnly. Unused texts are empty strings, not null,
// because callers read their first character. A count larger than the rows would add entries with
// null pointers.
constexpr TExportFormatInfo kFormats[kExportFormatCount] = {
    {"Netscape bookmarks", "bookmark.htm", "Netscape bookmarks (*.htm);;All files (*)", "htm", "netscape", "",
     true, false},
    {"MSN Favorites", "favorites.xml", "MSN Favorites (*.xml);;All files (*)", "xml", "msn", "", true, false},
    {"Opera bookmarks", "opera6.adr", "Opera bookmarks (*.adr);;All files (*)", "adr", "opera", "", true, false},
    {"Internet Explorer", "", "", "", "ie", "", false, false},
    {"Plain text (txt)", "bookmarks.txt", "Text files (*.txt);;All files (*)", "txt", "txt", "", false, false},
    {"Spreadsheet (csv)", "sheet.csv", "Spreadsheet files (*.csv);;All files (*)", "csv", "csv", "", false, true},
    {"XML", "bookmarks.xml", "XML files (*.xml);;All files (*)", "xml", "xml", "", true, true},
    {"Web Page (html)", "bookmarks.html", "Web files (*.html);;All files (*)", "html", "html", "plain.htm", true,
     false},
    {"Web Page (dynamic html)", "bookmarks.html", "Web files (*.html);;All files (*)", "html", "dhtml",
     "dynamic.htm", true, false},
};

} // namespace

// The value is used as an index unchecked; ExportFormatAt brings a loose number into range first.
const TExportFormatInfo& ExportFormatInfo(TExportFormat format)
{
    return kFormats[static_cast<int>(format)];
}

TExportFormat ExportFormatAt(int index)
{
    // Out-of-range numbers move to the nearest end: -1 gives Netscape, 12 gives DynamicWebPage.
    return static_cast<TExportFormat>(qBound(0, index, kExportFormatCount - 1));
}

std::optional<TExportFormat> ExportFormatByCliName(const QString& name)
{
    // The match is exact, case included: csv is found, CSV is not.
    for (int i = 0; i < kExportFormatCount; ++i)
        if (name == QLatin1String(kFormats[i].CliName))
            return static_cast<TExportFormat>(i);
    return std::nullopt;
}

QString ExportFormatCliNames()
{
    QStringList names;
    for (const TExportFormatInfo& info : kFormats)
        names << QString::fromLatin1(info.CliName);
    return names.join(QLatin1Char(' '));
}

QString DefaultExportPath(TExportFormat format, const QString& appDataFolder)
{
    // Without the shell-folder value the desktop's own data folder serves.
    const QString base = appDataFolder.trimmed().isEmpty() ? XdgDataHome() : appDataFolder;
    const QString folder = WithTrailingSlash(base) + QLatin1String(kProductTitle) + QLatin1Char('/');
    QDir().mkpath(folder);
    // The spreadsheet path ends in /sheet.csv; the folder format has no file name, so its path
    // ends with the slash.
    return folder + QLatin1String(ExportFormatInfo(format).DefaultFileName);
}

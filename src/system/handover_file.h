#pragma once

#include <QString>

#include <optional>

// The file through which the browser's page script hands a page to the program: the page
// title on line 1, its address on line 2, in the system code page.

// "<application-data folder>/TW Linkhoard/config/linkhoard.tmp" (the launcher works out the
// same path).
QString HandOverFilePath(const QString& appDataFolder);

// What a hand-over file carries. A file of one line holds only the address.
struct THandOverPage {
    std::optional<QString> Title;
    std::optional<QString> URL;
};

// Splits the file's text into lines (CR LF, LF or CR) as 8-bit text.
THandOverPage ParseHandOverText(const QByteArray& bytes);

// Reads the file and deletes it; a failure to delete is ignored (the caller has the page).
// nullopt when there is no file or it cannot be read. Files over the size cap are read only
// up to it: a page title and address are never that long.
std::optional<THandOverPage> TakeHandOverFile(const QString& path);

inline constexpr qint64 kHandOverSizeCap = 64 * 1024;

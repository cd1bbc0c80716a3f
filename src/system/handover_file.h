#pragma once

#include <QString>

#include <optional>

// The file through which a page is handed to the program: the page title on line 1, its
// address on line 2, in the system code page.

// "<application-data folder>/TW Linkhoard/config/", the folder of the hand-over file and
// the page script.
QString HandOverConfigFolder(const QString& appDataFolder);
// "<configuration folder>/linkhoard.tmp" (the launcher works out the same path).
QString HandOverFilePath(const QString& appDataFolder);

// What a hand-over file carries. A file of one line holds only the address.
struct THandOverPage {
    std::optional<QString> Title;
    std::optional<QString> URL;
};

// Splits the file's text into lines (CR LF, LF or CR) as 8-bit text. Only the first two
// lines count; control characters are dropped from them.
THandOverPage ParseHandOverText(const QByteArray& bytes);

// Reads the file and deletes it; a failure to delete is ignored (the caller has the page).
// nullopt when there is no file or it cannot be read. Files over the size cap are read only
// up to it: a page title and address are never that long.
std::optional<THandOverPage> TakeHandOverFile(const QString& path);

// The file's text for a page: title line, address line, each ended by CR LF, without
// control characters.
QByteArray HandOverFileText(const QString& title, const QString& url);

// Writes the page atomically and owner-only, making the folder when missing; throws
// std::runtime_error naming the file when it cannot.
void WriteHandOverFile(const QString& path, const QString& title, const QString& url);

inline constexpr qint64 kHandOverSizeCap = 64 * 1024;

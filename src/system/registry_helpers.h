#pragma once

#include <QString>
#include <QStringList>

// Folders and browser values kept in the current user's registry hive. Reads that fail
// give empty text.

inline constexpr auto kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr auto kTypedUrlsKey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr auto kBrowserMainKey = "Software\\Microsoft\\Internet Explorer\\Main";

QString GetFavoritesFolder();
QString GetAppDataFolder();

// Appends the text of every value of the typed-addresses key, in the key's value order.
// Nothing is added when the key is missing.
void GetTypedURLs(QStringList& list);

QString GetBrowserStartPage();
// Writes the start page, making its key when missing; a hive that cannot be written
// leaves it as it was.
void SetBrowserStartPage(const QString& address);

#pragma once

#include <QString>
#include <QStringList>

// The language files on disk: what the options dialog offers, and the shipped files put
// into the user's language folder.

// File names (without folder) of the language files in a folder, sorted without regard to
// case. "*.lng" matches without regard to case, as on the file systems the files come from.
QStringList LanguageFileNames(const QString& lngFolder);

// Copies each shipped language file that lngFolder lacks into it; files already there,
// edited or not, are left alone. The folder is created when missing. Returns the names
// copied. A file that cannot be copied is skipped: the program then runs with the English
// texts, which need no file.
QStringList InstallShippedLanguages(const QString& shippedFolder, const QString& lngFolder);

// The shipped language file named lngFile ("german.lng"), whose texts stand in for those a
// user's copy lacks; empty when no shipped folder is found or no file is named.
QString ShippedLanguageFile(const QString& lngFile);

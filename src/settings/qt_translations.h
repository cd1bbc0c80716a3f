#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Qt's own texts (dialog buttons, the colour, font and file dialogs, the text fields' menus)
// in the language the user chose for the program.

// The language of a language file, read from its name: "german.lng" is German,
// "Russian.lng" Russian. Nullopt for English (Qt's own language) and for names that name
// no language, such as "default.lng".
std::optional<QLocale> LanguageOfFile(const QString& lngFile);

// Puts Qt's translations for the language of lngFile in place of those installed before;
// with no such language, or no translations installed on the system, Qt's texts stay
// English. Returns whether translations were installed.
bool InstallQtTranslations(const QString& lngFile);

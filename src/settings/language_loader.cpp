#include "settings/my_strings.h"

#include "settings/language_files.h"
#include "settings/options.h"
#include "settings/qt_translations.h"

// Kept apart from my_strings.cpp so that the texts can be used without the settings.
void LoadLanguage()
{
    LoadLanguage(LanguageFileName(Options().lngFolder, Options().lngFile), ShippedLanguageFile(Options().lngFile));
    InstallQtTranslations(Options().lngFile);
}

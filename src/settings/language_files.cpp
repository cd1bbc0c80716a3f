#include "settings/language_files.h"

#include "platform/app_paths.h"
#include "platform/shipped_files.h"

namespace {

// "*.lng" matches without regard to case, as on the file systems the files come from.
const QStringList kLanguagePatterns = {QStringLiteral("*.lng")};

} // namespace

QStringList LanguageFileNames(const QString& lngFolder)
{
    return MatchingFileNames(lngFolder, kLanguagePatterns);
}

QStringList InstallShippedLanguages(const QString& shippedFolder, const QString& lngFolder)
{
    return InstallMissingFiles(shippedFolder, lngFolder, kLanguagePatterns);
}

QString ShippedLanguageFile(const QString& lngFile)
{
    const QString folder = ShippedResourceFolder(QStringLiteral("languages"));
    if (folder.isEmpty() || lngFile.trimmed().isEmpty())
        return {};
    return folder + lngFile;
}

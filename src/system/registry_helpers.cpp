#include "system/registry_helpers.h"

#include "platform/registry.h"

#include <exception>

QString GetFavoritesFolder()
{
    return ReadUserRegString(QString::fromLatin1(kShellFoldersKey), QStringLiteral("Favorites"));
}

QString GetAppDataFolder()
{
    return ReadUserRegString(QString::fromLatin1(kShellFoldersKey), QStringLiteral("AppData"));
}

void GetTypedURLs(QStringList& list)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (!registry.OpenKeyReadOnly(QString::fromLatin1(kTypedUrlsKey)))
            return;
        const QStringList names = registry.GetValueNames();
        for (const QString& name : names) {
            // A value of another type cannot be an address; it is skipped.
            if (registry.GetDataType(name) == TRegDataType::rdString)
                list.append(registry.ReadString(name));
        }
    } catch (const std::exception&) {
        // An unreadable hive lists nothing more.
    }
}

QString GetBrowserStartPage()
{
    return ReadUserRegString(QString::fromLatin1(kBrowserMainKey), QStringLiteral("Start Page"));
}

void SetBrowserStartPage(const QString& address)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        // Nothing else here makes this key, so it is made on the first write; otherwise a
        // fresh profile could never keep a start page.
        if (registry.OpenKey(QString::fromLatin1(kBrowserMainKey), true))
            registry.WriteString(QStringLiteral("Start Page"), address);
    } catch (const std::exception&) {
        // A start page that cannot be written stays as it was.
    }
}

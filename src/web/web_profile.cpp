#include "web/web_profile.h"

#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

const char* const kProfileName = "linkhoard";

void applySafeDefaults(QWebEngineSettings* settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // A page from the network never reads the user's files; a local page never reaches
    // out to the network with the user's files as its content.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Popups are the panel's decision (its "Block Popup" button), never the page's alone.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
}

} // namespace

QString LinkhoardWebProfileFolder()
{
    return UserDataFolder() + QStringLiteral("web/");
}

QWebEngineProfile* LinkhoardWebProfile()
{
    static QWebEngineProfile* profile = nullptr;
    if (profile)
        return profile;
    const QString folder = LinkhoardWebProfileFolder();
    QDir().mkpath(folder + QStringLiteral("cache"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A named profile keeps its data on disk; the application owns it, so it outlives
    // every page made for it.
    profile = new QWebEngineProfile(QString::fromLatin1(kProfileName), QCoreApplication::instance());
    profile->setPersistentStoragePath(folder + QStringLiteral("storage"));
    profile->setCachePath(folder + QStringLiteral("cache"));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    profile->setSpellCheckEnabled(false);
    applySafeDefaults(profile->settings());
    return profile;
}

#include "exchange/browser_sources.h"

#include "exchange/chromium_reader.h"
#include "exchange/firefox_reader.h"
#include "exchange/netscape_reader.h"
#include "platform/app_paths.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kFirefox = QStringLiteral("Firefox");

struct TProfile {
    QString Name;
    QString Path;
};

// "Firefox" alone, or "Firefox (name)" when the browser has several profiles.
void AddProfiles(QList<TBrowserSource>& sources, TBrowserKind kind, const QString& browser,
                 const QList<TProfile>& profiles)
{
    for (const TProfile& profile : profiles) {
        const QString title = profiles.size() > 1 ? browser + QStringLiteral(" (") + profile.Name + QStringLiteral(")") : browser;
        sources.append({kind, title, profile.Path});
    }
}

QList<TProfile> FirefoxProfiles()
{
    const QString folder = QDir::homePath() + QStringLiteral("/.mozilla/firefox/");
    QList<TProfile> profiles;
    try {
        const TIniFile ini(folder + QStringLiteral("profiles.ini"));
        for (const QString& section : ini.ReadSections()) {
            const QString path = ini.ReadString(section, QStringLiteral("Path"), QString());
            if (!section.startsWith(QLatin1StringView("Profile"), Qt::CaseInsensitive) || path.isEmpty())
                continue;
            const bool relative = ini.ReadBool(section, QStringLiteral("IsRelative"), true);
            const QString places = (relative ? folder + path : path) + QStringLiteral("/places.sqlite");
            if (QFileInfo(places).isFile())
                profiles.append({ini.ReadString(section, QStringLiteral("Name"), path), places});
        }
    } catch (const EIniFileError&) {
        // An unreadable profiles.ini: no Firefox profiles to offer.
    }
    return profiles;
}

// The names the browser shows for its profile folders, from its "Local State" file.
QJsonObject ChromiumProfileNames(const QString& folder)
{
    QFile file(folder + QStringLiteral("Local State"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    return state.value(QLatin1StringView("profile")).toObject().value(QLatin1StringView("info_cache")).toObject();
}

QList<TProfile> ChromiumProfiles(const QString& folder)
{
    const QJsonObject names = ChromiumProfileNames(folder);
    QList<TProfile> profiles;
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString bookmarks = folder + entry + QStringLiteral("/Bookmarks");
        if (!QFileInfo(bookmarks).isFile())
            continue;
        const QString name = names.value(entry).toObject().value(QLatin1StringView("name")).toString();
        profiles.append({name.isEmpty() ? entry : name, bookmarks});
    }
    return profiles;
}

TBrowserKind KindOfContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TBrowserKind::Netscape;  // the reader says why it cannot be read
    const QByteArray head = file.read(64);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return TBrowserKind::Firefox;
    const QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head.trimmed();
    return start.startsWith('{') ? TBrowserKind::Chromium : TBrowserKind::Netscape;
}

} // namespace

QList<TBrowserSource> FindBrowserSources()
{
    QList<TBrowserSource> sources;
    AddProfiles(sources, TBrowserKind::Firefox, kFirefox, FirefoxProfiles());
    const QString config = XdgConfigHome();
    AddProfiles(sources, TBrowserKind::Chromium, QStringLiteral("Chromium"),
                ChromiumProfiles(config + QStringLiteral("/chromium/")));
    AddProfiles(sources, TBrowserKind::Chromium, QStringLiteral("Google Chrome"),
                ChromiumProfiles(config + QStringLiteral("/google-chrome/")));
    return sources;
}

TBrowserSource BrowserSourceOfFile(const QString& path)
{
    const TBrowserKind kind = KindOfContent(path);
    switch (kind) {
    case TBrowserKind::Firefox:
        return {kind, kFirefox, path};
    case TBrowserKind::Chromium:
        return {kind, QStringLiteral("Chromium"), path};
    case TBrowserKind::Netscape:
        break;
    }
    return {kind, QFileInfo(path).completeBaseName(), path};
}

TImportedNode ReadBrowserSource(const TBrowserSource& source)
{
    switch (source.Kind) {
    case TBrowserKind::Firefox:
        return ReadFirefoxPlaces(source.Path, source.Title);
    case TBrowserKind::Chromium:
        return ReadChromiumBookmarks(source.Path, source.Title);
    case TBrowserKind::Netscape:
        break;
    }
    TImportedNode top = ReadNetscapeFile(source.Path);
    top.Title = source.Title;
    return top;
}

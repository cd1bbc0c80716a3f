/*
 * Finds the browser profiles in the user's home and reads bookmarks from them or from a picked
 * file. BrowserHomes gathers the profiles of each browser; FindBrowserSources keeps those with a
 * bookmark file, while FindBrowserProfiles lists them all. A source carries its kind, title and
 * path, and ReadBrowserSource uses the kind to choose the reader. Nothing is cached: each search
 * goes through the disk again.
 */
#include "exchange/browser_sources.h"

#include "exchange/chromium_reader.h"
#include "exchange/firefox_reader.h"
#include "exchange/import_error.h"
#include "exchange/netscape_reader.h"
#include "platform/app_paths.h"
#include "settings/ini_file.h"
#include "settings/my_strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kFirefox = QStringLiteral("Firefox");

struct TProfile {
    QString Name;
    QString Folder;
};

const QString kPlacesFile = QStringLiteral("/places.sqlite");
const QString kChromiumBookmarksFile = QStringLiteral("/Bookmarks");

// "Firefox" alone, or "Firefox (name)" when the list holds several profiles.
QString ProfileTitle(const QString& browser, const TProfile& profile, const QList<TProfile>& profiles)
{
    return profiles.size() > 1 ? browser + QStringLiteral(" (") + profile.Name + QStringLiteral(")") : browser;
}

// Keeps the order of the profiles. The file name starts with a slash because profile folders are
// stored without a trailing one.
QList<TProfile> WithFile(const QList<TProfile>& profiles, const QString& file)
{
    QList<TProfile> holding;
    for (const TProfile& profile : profiles) {
        if (QFileInfo(profile.Folder + file).isFile())
            holding.append(profile);
    }
    return holding;
}

// Sources for the profiles that hold their browser's bookmark file.
void AddSources(QList<TBrowserSource>& sources, TBrowserKind kind, const QString& browser,
                const QList<TProfile>& profiles, const QString& file)
{
    // Filtering comes before titling, so only profiles with the file count: of two Firefox
    // profiles with one places.sqlite between them, the one offered is titled plain "Firefox".
    const QList<TProfile> holding = WithFile(profiles, file);
    for (const TProfile& profile : holding)
        sources.append({kind, ProfileTitle(browser, profile, holding), profile.Folder + file});
}

// Titles count every profile here, so the same folder can be "Firefox (work)" in this list and
// "Firefox" among the sources.
void AddProfiles(QList<TBrowserProfile>& list, TBrowserKind kind, const QString& browser,
                 const QList<TProfile>& profiles)
{
    for (const TProfile& profile : profiles)
        list.append({kind, ProfileTitle(browser, profile, profiles), profile.Folder});
}

// Reads the profiles in the order profiles.ini lists them. An error thrown midway keeps those
// already gathered.
QList<TProfile> FirefoxProfiles()
{
    const QString folder = QDir::homePath() + QStringLiteral("/.mozilla/firefox/");
    QList<TProfile> profiles;
    try {
        const TIniFile ini(folder + QStringLiteral("profiles.ini"));
        for (const QString& section : ini.ReadSections()) {
            const QString path = ini.ReadString(section, QStringLiteral("Path"), QString());
            // Sections that don't describe a profile, or give no path, are passed over.
            if (!section.startsWith(QLatin1StringView("Profile"), Qt::CaseInsensitive) || path.isEmpty())
                continue;
            // A missing IsRelative counts as true: Path=abc.default then means
            // ~/.mozilla/firefox/abc.default, while an absolute path is taken as it stands.
            const bool relative = ini.ReadBool(section, QStringLiteral("IsRelative"), true);
            const QString profile = relative ? folder + path : path;
            // A listed profile whose folder is gone is dropped; one without a name goes by its
            // path.
            if (QFileInfo(profile).isDir())
                profiles.append({ini.ReadString(section, QStringLiteral("Name"), path), profile});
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
    // Broken JSON or a missing key gives an empty object at each step, never an error; profiles
    // are then recognised by their files alone.
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    return state.value(QLatin1StringView("profile")).toObject().value(QLatin1StringView("info_cache")).toObject();
}

// The browser's folder also holds caches and other folders of its own: a profile is a folder
// "Local State" names, or one that holds a profile's files.
bool IsChromiumProfile(const QString& folder, const QString& entry, const QJsonObject& names)
{
    if (names.contains(entry))
        return true;
    const QString path = folder + entry;
    return QFileInfo(path + kChromiumBookmarksFile).isFile() || QFileInfo(path + QStringLiteral("/Preferences")).isFile();
}

// The folder must end with a slash, since entries are appended directly. One that doesn't exist
// has no entries and so gives no profiles.
QList<TProfile> ChromiumProfiles(const QString& folder)
{
    const QJsonObject names = ChromiumProfileNames(folder);
    QList<TProfile> profiles;
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!IsChromiumProfile(folder, entry, names))
            continue;
        // The shown name may be absent, as for a folder found only by its files; the folder name,
        // such as "Default", stands in.
        const QString name = names.value(entry).toObject().value(QLatin1StringView("name")).toString();
        profiles.append({name.isEmpty() ? entry : name, folder + entry});
    }
    return profiles;
}

// One browser with its profiles and the file, relative to a profile folder, that holds its
// bookmarks.
struct TBrowserHome {
    TBrowserKind Kind;
    QString Title;
    QList<TProfile> Profiles;
    QString BookmarkFile;
};

// The order here is the order of both public lists.
QList<TBrowserHome> BrowserHomes()
{
    const QString config = XdgConfigHome();
    return {
        {TBrowserKind::Firefox, kFirefox, FirefoxProfiles(), kPlacesFile},
        {TBrowserKind::Chromium, QStringLiteral("Chromium"), ChromiumProfiles(config + QStringLiteral("/chromium/")),
         kChromiumBookmarksFile},
        {TBrowserKind::Chromium, QStringLiteral("Google Chrome"),
         ChromiumProfiles(config + QStringLiteral("/google-chrome/")), kChromiumBookmarksFile},
    };
}

// Goes by the first bytes and ignores the file's name. Only 64 bytes are read, enough for the
// SQLite signature or for an opening brace after a little white space.
TBrowserKind KindOfContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TBrowserKind::Netscape;  // the reader says why it cannot be read
    const QByteArray head = file.read(64);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return TBrowserKind::Firefox;
    // A UTF-8 byte order mark is three bytes and not white space, so it has to go before trimming
    // or it would hide the brace.
    const QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head.trimmed();
    return start.startsWith('{') ? TBrowserKind::Chromium : TBrowserKind::Netscape;
}

} // namespace

QList<TBrowserSource> FindBrowserSources()
{
    QList<TBrowserSource> sources;
    for (const TBrowserHome& home : BrowserHomes())
        AddSources(sources, home.Kind, home.Title, home.Profiles, home.BookmarkFile);
    return sources;
}

QList<TBrowserProfile> FindBrowserProfiles()
{
    QList<TBrowserProfile> profiles;
    for (const TBrowserHome& home : BrowserHomes())
        AddProfiles(profiles, home.Kind, home.Title, home.Profiles);
    return profiles;
}

// The kind is only a guess from the start of the file; a JSON text of another sort is still called
// Chromium here, and its reader rejects it.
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
    // An empty file is no browser's bookmarks, whatever its name says; saying so beats
    // naming the format it was taken for.
    const QFileInfo file(source.Path);
    // A path that is missing or no regular file passes this test and is left to the reader.
    if (file.isFile() && file.size() == 0)
        throw TImportError(FormatText(StringsText("The file %s is empty"), source.Path));
    switch (source.Kind) {
    case TBrowserKind::Firefox:
        return ReadFirefoxPlaces(source.Path, source.Title);
    case TBrowserKind::Chromium:
        return ReadChromiumBookmarks(source.Path, source.Title);
    case TBrowserKind::Netscape:
        break;
    }
    // The Netscape reader takes no title, so the top folder gets the source's title afterwards.
    TImportedNode top = ReadNetscapeFile(source.Path);
    top.Title = source.Title;
    return top;
}

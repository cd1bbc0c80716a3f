/*
 * Builds Firefox and Chromium profile folders on disk for tests to read. Each function makes the
 * folder, writes its files and returns the path of the bookmark store, whether or not that file
 * was written. The index shared by the profiles, profiles.ini or Local State, is extended by each
 * call, so several profiles can be added in turn.
 */
#include "support/browser_profiles.h"

#include "support/isolated_home.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace lhtest {

namespace {

void Append(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(text);
}

void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

QString AddFirefoxProfile(const QString& name, const QString& folder, bool places)
{
    // homePath() follows HOME, so the test home has to exist before this call.
    const QString firefox = QDir::homePath() + QStringLiteral("/.mozilla/firefox/");
    QDir().mkpath(firefox + folder);
    // Counted after mkpath, so the new folder is included: the first profile gets 0, the second 1.
    const int number = int(QDir(firefox).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()) - 1;
    Append(firefox + QStringLiteral("profiles.ini"),
           QStringLiteral("[Profile%1]\nName=%2\nIsRelative=1\nPath=%3\n\n").arg(number).arg(name, folder).toUtf8());
    const QString path = firefox + folder + QStringLiteral("/places.sqlite");
    if (places)
        Write(path, QByteArray());
    return path;
}

QString AddChromiumProfile(const QString& browser, const QString& folder, const QString& name, bool bookmarks)
{
    const QString config = currentHome().configHome() + QLatin1Char('/') + browser + QLatin1Char('/');
    QDir().mkpath(config + folder);
    const QString path = config + folder + QStringLiteral("/Bookmarks");
    if (bookmarks) {
        Write(path, R"({"roots": {"bookmark_bar": {"type": "folder", "name": "Bookmarks bar", "children": [
                      {"type": "url", "name": "Profile link", "url": "https://profile.example/"}]}}})");
    }
    Write(config + folder + QStringLiteral("/Preferences"), "{}");

    QFile stateFile(config + QStringLiteral("Local State"));
    // Stays empty for the first profile, when there is no Local State yet; the nested lookups then
    // give empty objects too.
    QJsonObject state;
    if (stateFile.open(QIODevice::ReadOnly))
        state = QJsonDocument::fromJson(stateFile.readAll()).object();
    stateFile.close();
    // QJsonObject values are copies, so the changed cache goes back into profile and profile into
    // state. Adding a folder twice replaces its name.
    QJsonObject profile = state.value(QStringLiteral("profile")).toObject();
    QJsonObject cache = profile.value(QStringLiteral("info_cache")).toObject();
    cache.insert(folder, QJsonObject{{QStringLiteral("name"), name}});
    profile.insert(QStringLiteral("info_cache"), cache);
    state.insert(QStringLiteral("profile"), profile);
    Write(stateFile.fileName(), QJsonDocument(state).toJson());
    return path;
}

} // namespace lhtest

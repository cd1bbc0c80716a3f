/*
 * Finds the bookmark stores that can be imported, either by searching the home folder for browser
 * profiles or by looking into a file the user picked. Both ways yield a TBrowserSource with a
 * kind, a path and a title, and ReadBrowserSource reads from it. The profiles are created inside
 * the isolated home, so the search must come after them.
 */
#include "exchange/browser_sources.h"

#include "support/browser_profiles.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Takes the titles in the order found, so comparing them covers the sorting of browsers and
// profiles as well.
QStringList TitlesOf(const QList<TBrowserSource>& sources)
{
    QStringList titles;
    for (const TBrowserSource& source : sources)
        titles.append(source.Title);
    return titles;
}

} // namespace

TEST(BrowserSources, FindsProfilesAndNamesThemOnlyWhenABrowserHasSeveral)
{
    // The home starts with no profiles, which must give an empty list and not an error.
    EXPECT_TRUE(FindBrowserSources().isEmpty());

    const QString places = lhtest::AddFirefoxProfile(QStringLiteral("default-release"), QStringLiteral("ab.default-release"));
    // A Firefox profile without a bookmark database is not a source. It does not count towards
    // "several" either, so the remaining profile is titled plain "Firefox".
    lhtest::AddFirefoxProfile(QStringLiteral("no places"), QStringLiteral("cd.empty"), false);
    const QString chromium = lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Person 1"));
    lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Profile 1"), QStringLiteral("Work"));
    lhtest::AddChromiumProfile(QStringLiteral("google-chrome"), QStringLiteral("Default"), QStringLiteral("Me"));

    const QList<TBrowserSource> sources = FindBrowserSources();
    EXPECT_EQ(TitlesOf(sources), (QStringList{"Firefox", "Chromium (Person 1)", "Chromium (Work)", "Google Chrome"}));
    // The lines below index the list, so a wrong count has to stop the test here.
    ASSERT_EQ(sources.size(), 4);
    EXPECT_EQ(sources[0].Kind, TBrowserKind::Firefox);
    EXPECT_EQ(sources[0].Path, places);
    EXPECT_EQ(sources[1].Kind, TBrowserKind::Chromium);
    EXPECT_EQ(sources[1].Path, chromium);
    EXPECT_EQ(ReadBrowserSource(sources[1]).Title, "Chromium (Person 1)");
}

TEST(BrowserSources, TellsAPickedFileByItsContent)
{
    const QString root = lhtest::currentHome().root() + QLatin1Char('/');
    const struct {
        const char* name;
        QByteArray content;
        TBrowserKind kind;
        const char* title;
    } cases[] = {
        {"places.sqlite", QByteArray("SQLite format 3\0", 16), TBrowserKind::Firefox, "Firefox"},
        {"Bookmarks", "\xEF\xBB\xBF\n  {\"roots\": {}}", TBrowserKind::Chromium, "Chromium"},
        {"my.bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>", TBrowserKind::Netscape, "my.bookmarks"},
    };
    for (const auto& c : cases) {
        QFile file(root + QLatin1StringView(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes out the buffered bytes; without it the content might not be on disk when
        // the file is examined.
        file.close();
        const TBrowserSource source = BrowserSourceOfFile(file.fileName());
        EXPECT_EQ(source.Kind, c.kind) << c.name;
        EXPECT_EQ(source.Title, c.title) << c.name;
        EXPECT_EQ(source.Path, file.fileName());
    }
}

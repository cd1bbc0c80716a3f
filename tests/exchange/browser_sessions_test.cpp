/*
 * Reads the open tabs of browsers from their session files, first format by format and then
 * through ReadOpenTabs, which gathers the profiles found in the home folder. Firefox sessions are
 * compressed JSON and are rejected whole when damaged, while a Chromium session is a run of
 * commands that is read up to the first incomplete one. The support helpers write the profiles and
 * sessions, so each test has to create them before it reads.
 */
#include "exchange/browser_sources.h"
#include "exchange/chromium_session.h"
#include "exchange/firefox_session.h"
#include "exchange/import_error.h"
#include "web/open_tabs.h"

#include "support/browser_profiles.h"
#include "support/browser_sessions.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Two windows, three tabs; the first tab went back one step, the closed window is gone.
constexpr const char* kFirefoxSession = R"({
  "version": ["sessionrestore", 1],
  "windows": [
    {"tabs": [
       {"entries": [{"url": "https://one.example/", "title": "One"}, {"url": "https://one.example/next"}], "index": 1},
       {"entries": [{"url": "https://two.example/"}], "index": 1}]},
    {"tabs": [
       {"entries": [{"url": "about:newtab"}, {"url": "https://три.example/путь"}], "index": 2}]}],
  "_closedWindows": [{"tabs": [{"entries": [{"url": "https://closed.example/"}], "index": 1}]}]
})";

// Keeps the addresses in list order, so a comparison also covers the order in which profiles were
// read.
QStringList urlsOf(const QList<TCollectedLink>& links)
{
    QStringList urls;
    for (const TCollectedLink& link : links)
        urls.append(link.Url);
    return urls;
}


TEST(FirefoxSession, ListsTheCurrentEntryOfEveryOpenTab)
{
    const QString places = lhtest::AddFirefoxProfile(QStringLiteral("default"), QStringLiteral("abc.default"));
    const QString path = lhtest::WriteFirefoxSession(places, kFirefoxSession);
    EXPECT_EQ(ReadFirefoxSession(path),
              (TSessionTabs{{QStringLiteral("https://one.example/"), QStringLiteral("One")},
                            {QStringLiteral("https://two.example/"), QString()},
                            {QStringLiteral("https://три.example/путь"), QString()}}));
}

TEST(FirefoxSession, DamagedFilesAreErrors)
{
    const QByteArray good = CompressMozLz4(kFirefoxSession);
    QByteArray longer = good;
    // Byte 8 is the first byte after the eight-byte signature, the low byte of the stated length.
    // Going through quint8 lets 255 wrap to 0, which still differs from the true length.
    longer[8] = char(quint8(longer[8]) + 1); // the stated length no longer matches
    const QByteArray cases[] = {
        QByteArrayLiteral("{\"windows\": []}"), // plain JSON, not compressed
        good.left(good.size() / 2),
        longer,
        CompressMozLz4("not json"),
    };
    const QString places = lhtest::AddFirefoxProfile(QStringLiteral("p"), QStringLiteral("p"));
    for (const QByteArray& bytes : cases) {
        const QString path = lhtest::WriteFirefoxSessionBytes(places, bytes);
        EXPECT_THROW(ReadFirefoxSession(path), TImportError) << bytes.toHex().left(40).toStdString();
    }
    // A file that cannot be opened is reported in the same way as a damaged one, so callers need
    // to catch a single type.
    EXPECT_THROW(ReadFirefoxSession(QStringLiteral("/nonexistent/recovery.jsonlz4")), TImportError);
}

TEST(ChromiumSession, ListsNavigationAddressesOnceWithTheirLastTitleAndStopsAtACutCommand)
{
    // Each address is listed once, at the place where it first appeared. a.example has no title at
    // first and gains "A, loaded" from its later record; b.example keeps "Bé" because an empty
    // later title does not overwrite it.
    QByteArray bytes = lhtest::ChromiumSessionBytes({
        {1, 0, "https://a.example/", QString()},
        {2, 0, "https://b.example/ü", QStringLiteral("Bé")},
        {1, 1, "https://a.example/", QStringLiteral("A, loaded")},
        {2, 1, "https://b.example/ü", QString()},
        {3, 0, "chrome://newtab/", QString()},
        {5, 0, "https://odd.example/abcde", QStringLiteral("Ünïcode ✓")}, // the address needs padding
    });
    // mid(8) drops the second file header so that its command follows straight on from the others,
    // and chopped(5) cuts off the command's end. The tabs before the cut must survive, and
    // cut.example must not appear.
    bytes += lhtest::ChromiumSessionBytes({{4, 0, "https://cut.example/", QString()}}).mid(8).chopped(5);
    EXPECT_EQ(ChromiumSessionTabs(bytes), (TSessionTabs{{QStringLiteral("https://a.example/"), QStringLiteral("A, loaded")},
                                                        {QStringLiteral("https://b.example/ü"), QStringLiteral("Bé")},
                                                        {QStringLiteral("chrome://newtab/"), QString()},
                                                        {QStringLiteral("https://odd.example/abcde"),
                                                         QStringLiteral("Ünïcode ✓")}}));
    // Bytes without the session signature are an error, unlike a cut at the end, which is normal
    // while a browser is still writing.
    EXPECT_THROW(ChromiumSessionTabs("SQLite format 3"), TImportError);
}

TEST(ChromiumSession, TheNewestSessionFileIsTheRunningOne)
{
    const QString bookmarks = lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"),
                                                         QStringLiteral("Person 1"));
    // The helper returns the path of the bookmark file, so cutting "/Bookmarks" off its end leaves
    // the profile folder.
    const QString profile = bookmarks.chopped(QStringLiteral("/Bookmarks").size());
    EXPECT_TRUE(ChromiumSessionFile(profile).isEmpty());
    lhtest::WriteChromiumSession(bookmarks, QStringLiteral("13300000000000000"), "SNSS");
    const QString newest = lhtest::WriteChromiumSession(bookmarks, QStringLiteral("13300000000000001"), "SNSS");
    // Named "9" and written last, this file would win if names were compared as text or if the
    // time of writing decided. The larger number must win instead.
    lhtest::WriteChromiumSession(bookmarks, QStringLiteral("9"), "SNSS");
    EXPECT_EQ(ChromiumSessionFile(profile), newest);
}

TEST(OpenTabs, GathersEveryRunningProfileAndSkipsTheUnreadable)
{
    const QString firefox = lhtest::AddFirefoxProfile(QStringLiteral("work"), QStringLiteral("w.work"));
    lhtest::WriteFirefoxSession(firefox, kFirefoxSession);
    const QString broken = lhtest::AddFirefoxProfile(QStringLiteral("home"), QStringLiteral("h.home"));
    // The length is given because the text holds a zero byte after its first seven characters;
    // without it the array would end there. All 15 bytes are needed for the signature to be
    // complete and the damage to lie after it.
    lhtest::WriteFirefoxSessionBytes(broken, QByteArray("mozLz40\0garbage", 15));
    lhtest::AddFirefoxProfile(QStringLiteral("idle"), QStringLiteral("i.idle")); // not running: no session
    const QString chromium = lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"),
                                                        QStringLiteral("Person 1"));
    lhtest::WriteChromiumSession(chromium, QStringLiteral("13300000000000000"),
                                 lhtest::ChromiumSessionBytes({{1, 0, "https://c.example/", QString()},
                                                               {2, 0, "javascript:void(0)", QString()}}));

    // A profile that has no bookmark file yet still has open tabs.
    const QString bare = lhtest::AddChromiumProfile(QStringLiteral("google-chrome"), QStringLiteral("Profile 3"),
                                                    QStringLiteral("Fresh"), false);
    lhtest::WriteChromiumSession(bare, QStringLiteral("13300000000000000"),
                                 lhtest::ChromiumSessionBytes({{1, 0, "https://fresh.example/", QStringLiteral("Fresh page")}}));

    const TOpenTabs tabs = ReadOpenTabs();
    // Firefox comes first, then Chromium, then Google Chrome, and within a browser the tabs keep
    // their session order. Index 3 is therefore the first link after the three Firefox tabs.
    EXPECT_EQ(urlsOf(tabs.Links),
              (QStringList{QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/"),
                           QStringLiteral("https://три.example/путь"), QStringLiteral("https://c.example/"),
                           QStringLiteral("https://fresh.example/")}));
    // The profile is named because Firefox has three of them here. Chromium and Google Chrome have
    // one each and appear under the bare browser name.
    EXPECT_EQ(tabs.Links.first().Source, QStringLiteral("Firefox (work)"));
    EXPECT_EQ(tabs.Links.first().Title, QStringLiteral("One"));
    EXPECT_EQ(tabs.Links[3].Source, QStringLiteral("Chromium"));
    EXPECT_EQ(tabs.Links[3].Origin, TLinkOrigin::Outside);
    EXPECT_EQ(tabs.Links.last().Source, QStringLiteral("Google Chrome"));
    EXPECT_EQ(tabs.Links.last().Title, QStringLiteral("Fresh page"));
    // Only the profile with a damaged session is reported. The idle one has no session file, which
    // is not a failure.
    EXPECT_EQ(tabs.Skipped, QStringList{QStringLiteral("Firefox (home)")});
    // The import lists only the profiles with bookmarks.
    EXPECT_EQ(FindBrowserSources().size(), 4);
}

} // namespace

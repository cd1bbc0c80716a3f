#include "exchange/firefox_reader.h"

#include "exchange/import_error.h"

#include "support/imported_tree_checks.h"
#include "support/isolated_home.h"
#include "support/places_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

using lhtest::UnixSeconds;
using lhtest::TitlesOf;

TEST(FirefoxReader, ReadsTheFolderTreeFromACopyThatIncludesTheLog)
{
    const QString profile = lhtest::currentHome().root() + QStringLiteral("/profile");
    ASSERT_TRUE(QDir().mkpath(profile));
    // The private copy goes into the temporary folder; it must be gone afterwards.
    const QString temp = lhtest::currentHome().root() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    qputenv("TMPDIR", temp.toUtf8());

    const QString path = profile + QStringLiteral("/places.sqlite");
    lhtest::PlacesDatabase places(path);
    places.Run("INSERT INTO moz_places VALUES (1, 'https://qt.example/', 'Qt page', 1600000300000000)");
    places.Run("INSERT INTO moz_places VALUES (2, 'https://untitled.example/', 'Page title', NULL)");
    places.Run("INSERT INTO moz_places VALUES (3, 'place:sort=8&maxResults=10', 'Recent', NULL)");
    places.Run("INSERT INTO moz_places VALUES (4, 'https://wal.example/', 'WAL', NULL)");
    // Menu: a folder with a bookmark, a separator, a bookmark without a title, a query.
    places.Run("INSERT INTO moz_bookmarks VALUES (10, 2, NULL, 2, 0, 'Dev', 1600000000000000, 1600000100000000, 'f1')");
    places.Run("INSERT INTO moz_bookmarks VALUES (11, 1, 1, 10, 0, 'Qt', 1600000200000000, 1600000250000000, 'b1')");
    places.Run("INSERT INTO moz_bookmarks VALUES (12, 3, NULL, 2, 1, '', 0, 0, 's1')");
    places.Run("INSERT INTO moz_bookmarks VALUES (13, 1, 2, 2, 2, NULL, 0, 0, 'b2')");
    places.Run("INSERT INTO moz_bookmarks VALUES (14, 1, 3, 2, 3, 'Recent', 0, 0, 'q1')");
    // Tags of page 1: folders below the tags root, each holding a bookmark of the page.
    places.Run("INSERT INTO moz_bookmarks VALUES (20, 2, NULL, 4, 0, 'linux', 0, 0, 't1')");
    places.Run("INSERT INTO moz_bookmarks VALUES (21, 1, 1, 20, 0, NULL, 0, 0, 't2')");
    places.Run("INSERT INTO moz_bookmarks VALUES (22, 2, NULL, 4, 1, 'dev', 0, 0, 't3')");
    places.Run("INSERT INTO moz_bookmarks VALUES (23, 1, 1, 22, 0, NULL, 0, 0, 't4')");
    // Written last, so held only by the log while the connection stays open.
    places.Run("INSERT INTO moz_bookmarks VALUES (30, 1, 4, 5, 0, 'Only in the log', 0, 0, 'w1')");
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    const TImportedNode top = ReadFirefoxPlaces(path, QStringLiteral("Firefox"));

    EXPECT_EQ(top.Title, "Firefox");
    ASSERT_EQ(TitlesOf(top), "+Bookmarks Menu|+Other Bookmarks") << "empty toolbar and mobile folders are left out";
    const TImportedNode& menu = top.Children[0];
    ASSERT_EQ(TitlesOf(menu), "+Dev|Page title");
    EXPECT_EQ(menu.Children[1].URL, "https://untitled.example/");
    const TImportedNode& dev = menu.Children[0];
    EXPECT_EQ(dev.Created, UnixSeconds(1600000000));
    EXPECT_EQ(dev.Modified, UnixSeconds(1600000100));
    const TImportedNode& qt = dev.Children.at(0);
    EXPECT_EQ(qt.Title, "Qt");
    EXPECT_EQ(qt.URL, "https://qt.example/");
    EXPECT_EQ(qt.Keywords, "dev, linux");
    EXPECT_EQ(qt.Created, UnixSeconds(1600000200));
    EXPECT_EQ(qt.Modified, UnixSeconds(1600000250));
    EXPECT_EQ(qt.Visited, UnixSeconds(1600000300));
    EXPECT_EQ(menu.Children[1].Visited, 0);
    EXPECT_EQ(TitlesOf(top.Children[1]), "Only in the log");

    EXPECT_TRUE(QDir(temp).isEmpty()) << "the private copy is removed";
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{lhtest::PlacesDatabase::ConnectionName()});
    qunsetenv("TMPDIR");
}

TEST(FirefoxReader, NamesTheFileWhenItIsNoPlacesDatabase)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/places.sqlite");
    for (const QByteArray& content : {QByteArray("not a database at all, just some text"), QByteArray()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        try {
            ReadFirefoxPlaces(path, QStringLiteral("Firefox"));
            ADD_FAILURE() << "accepted " << content.constData();
        } catch (const TImportError& error) {
            EXPECT_TRUE(error.Message().startsWith(path)) << error.what();
        }
    }
    EXPECT_THROW(ReadFirefoxPlaces(path + QStringLiteral(".missing"), QStringLiteral("Firefox")), TImportError);
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

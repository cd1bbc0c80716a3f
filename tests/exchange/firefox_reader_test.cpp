#include "exchange/firefox_reader.h"

#include "exchange/import_error.h"
#include "platform/private_copies.h"

#include "support/imported_tree_checks.h"
#include "support/isolated_home.h"
#include "support/fixture_files.h"
#include "support/places_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

using lhtest::UnixSeconds;
using lhtest::TitlesOf;

TEST(FirefoxReader, ReadsTheFolderTreeFromACopyThatIncludesTheLog)
{
    const QString profile = lhtest::currentHome().root() + QStringLiteral("/profile");
    ASSERT_TRUE(QDir().mkpath(profile));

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

    EXPECT_TRUE(QDir(PrivateCopiesFolder()).isEmpty()) << "the private copy is removed";
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{lhtest::PlacesDatabase::ConnectionName()});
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

// A damaged file can make a folder its own ancestor (ids that read back as NULL become 0,
// the root); the walk enters every folder once instead of recursing without end.
TEST(FirefoxReader, AFolderThatIsItsOwnAncestorIsEnteredOnce)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/places.sqlite");
    {
        lhtest::PlacesDatabase places(path);
        places.Run("INSERT INTO moz_places VALUES (1, 'https://kept.example/', 'Kept', NULL)");
        // The menu folder is its own child.
        places.Run("INSERT INTO moz_bookmarks VALUES (21, 2, NULL, 21, 0, 'Menu', 0, 0, 'menu________')");
        places.Run("INSERT INTO moz_bookmarks VALUES (22, 1, 1, 21, 1, 'Kept', 0, 0, 'b1')");
        places.Run("INSERT INTO moz_bookmarks VALUES (23, 2, NULL, 21, 2, 'C', 0, 0, 'fc')");
        places.Run("INSERT INTO moz_bookmarks VALUES (24, 1, 1, 23, 0, 'In C', 0, 0, 'b2')");
    }
    const TImportedNode top = ReadFirefoxPlaces(path, QStringLiteral("Firefox"));
    ASSERT_EQ(TitlesOf(top), "+Bookmarks Menu");
    EXPECT_EQ(TitlesOf(top.Children[0]), "Kept|+C");
    EXPECT_EQ(TitlesOf(top.Children[0].Children[1]), "In C");
}

// A page that cannot be read part way through the rows must fail the whole read, not leave
// the rows before it looking like the whole file.
TEST(FirefoxReader, AReadErrorPartWayThroughTheRowsFailsTheWholeRead)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/damaged.sqlite");
    {
        lhtest::PlacesDatabase places(path);
        places.Run("INSERT INTO moz_places VALUES (1, 'https://many.example/', 'Many', NULL)");
        places.Run("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 3099) "
                   "INSERT INTO moz_bookmarks SELECT i, 1, 1, 2, i, printf('%0100d', i), 0, 0, 'g' || i FROM n");
        // The browser's own index on (parent, position): the bookmark rows are read through it
        // as the query steps. Made last, its pages are the file's last ones.
        places.Run("CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position)");
    }
    ASSERT_EQ(CountImported(ReadFirefoxPlaces(path, QStringLiteral("Firefox"))).Bookmarks, 3000);
    {
        // A leaf page of the index overwritten: the first rows still read, a later step fails.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        file.seek((file.size() / page - 3) * page);
        file.write(QByteArray(page, '\xff'));
    }
    try {
        const TImportedNode partial = ReadFirefoxPlaces(path, QStringLiteral("Firefox"));
        ADD_FAILURE() << "read " << CountImported(partial).Bookmarks << " bookmarks of a damaged file";
    } catch (const TImportError& error) {
        EXPECT_TRUE(error.Message().startsWith(path + QStringLiteral(": not a readable Firefox bookmark database")))
            << error.what();
    }
    EXPECT_TRUE(QDir(PrivateCopiesFolder()).isEmpty());
}

// The copy holds the user's browsing history: it goes into the program's own runtime folder,
// owner-only, and what a crashed or killed run left there goes at the next read.
TEST(FirefoxReader, ThePrivateCopyIsOwnerOnlyAndLeftoversOfEndedRunsAreRemoved)
{
    const QString folder = PrivateCopiesFolder();
    EXPECT_TRUE(folder.startsWith(lhtest::currentHome().runtimeDir()));
    const QFile::Permissions othersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & othersAndGroup, QFile::Permissions());
    // Beyond the largest process id the system hands out: a run that has ended.
    const QString ended = folder + QStringLiteral("copy-4194305-AbCdEf");
    const QString running = folder + QStringLiteral("copy-%1-AbCdEf").arg(::getpid());
    for (const QString& leftover : {ended, running})
        lhtest::WriteFixtureFile(leftover + QStringLiteral("/places.sqlite"), "history");

    const QString path = lhtest::currentHome().root() + QStringLiteral("/places.sqlite");
    {
        lhtest::PlacesDatabase places(path);
    }
    std::unique_ptr<QTemporaryDir> copy = MakePrivateCopyFolder();
    ASSERT_TRUE(copy->isValid());
    EXPECT_TRUE(copy->path().startsWith(folder + QStringLiteral("copy-%1-").arg(::getpid())));
    EXPECT_EQ(QFile::permissions(copy->path()) & othersAndGroup, QFile::Permissions());
    EXPECT_FALSE(QFile::exists(ended)) << "left by a run that has ended";
    EXPECT_TRUE(QFile::exists(running)) << "this process's own";
    copy.reset();
    ReadFirefoxPlaces(path, QStringLiteral("Firefox"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QFileInfo(running).fileName()});
    QDir(running).removeRecursively();
}

/*
 * Checks that the import command adds a browser's bookmarks to a database as one new top-level
 * category, and that a failed import leaves the disk as it was. Fixtures supply a source for each
 * supported browser format, RunCli runs the command, and the helpers read the result back as raw
 * bytes or as top-level titles. Byte comparison proves that a file is untouched or that a backup
 * is exact, while titles and counts show what an import added.
 */
#include "store/database_key.h"
#include "store/database_lock.h"
#include "store/my_bookmark.h"

#include "support/browser_profiles.h"
#include "support/cli_runner.h"
#include "support/database_fixture.h"
#include "support/fixture_files.h"
#include "support/import_sources.h"
#include "support/isolated_home.h"
#include "support/places_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using lhtest::PathInHome;
using lhtest::RunCli;

// A file that cannot be opened reads as empty. A missing backup therefore fails the comparison
// with the bytes of a saved database instead of passing unnoticed.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a folder "Dev" with one bookmark in it. The bookmark row has no title of its own and
// points to the address row with ID 1.
QString FirefoxPlaces()
{
    const QString path = PathInHome(QStringLiteral("places.sqlite"));
    lhtest::PlacesDatabase places(path);
    places.Run("INSERT INTO moz_places VALUES (1, 'https://ff.example/', 'Page', 0)");
    places.Run("INSERT INTO moz_bookmarks VALUES (10, 2, NULL, 3, 0, 'Dev', 0, 0, 'f1')");
    places.Run("INSERT INTO moz_bookmarks VALUES (11, 1, 1, 10, 0, NULL, 0, 0, 'b1')");
    return path;
}

// The titles of the top-level categories of a database, in file order.
QStringList TopTitles(const QString& path)
{
    TMyBookmark bookmarks;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(bookmarks.LoadFromFile(path, QString::fromLatin1(kDefaultDatabaseKey)), TLoadStatus::Loaded);
    QStringList titles;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        if (bookmarks.Items(i).RootType == 0 && bookmarks.Items(i).RootID == -1)
            titles.append(bookmarks.Items(i).Title);
    }
    return titles;
}

} // namespace

TEST(ImportCommand, AddsEachSourceUnderANewTopCategoryKeepingABackup)
{
    const lhtest::ImportSources sources;
    const struct {
        const char* source;
        // A function, so that a source which has to be built first is made when its case runs.
        std::function<QString()> input;
        // The category count includes the new top category: the Netscape file reports 4, and the
        // last test sees a database go from 1 category to 5 with the same input.
        const char* counts;
        const char* title;
    } cases[] = {
        {"ie", [&] { return sources.favorites; }, R"({"categories":2,"bookmarks":1})", "Internet Explorer"},
        {"opera", [&] { return sources.hotlist; }, R"({"categories":2,"bookmarks":1})", "Opera HotList"},
        {"netscape", [] { return lhtest::dataFile(QStringLiteral("netscape_quirks.htm")); },
         R"({"categories":4,"bookmarks":5})", "netscape_quirks"},
        {"chromium", [] { return lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Me")); },
         R"({"categories":2,"bookmarks":1})", "Chromium"},
        {"firefox", FirefoxPlaces, R"({"categories":3,"bookmarks":1})", "Firefox"},
    };
    const QString database = PathInHome(QStringLiteral("db.dat"));
    lhtest::SaveCategoryDatabase(database, 1);
    // The cases share one database, so the expected titles grow by one with each import, starting
    // from what the fixture put there.
    QStringList titles = TopTitles(database);
    for (const auto& c : cases) {
        // Read again in each round, because db.bak must match the state just before the latest
        // import, not the one before the first.
        const QByteArray before = FileBytes(database);
        const lhtest::CliResult result = RunCli({QStringLiteral("import"), c.source, c.input(), database});
        ASSERT_EQ(result.exitCode, 0) << c.source << ": " << result.err.constData();
        EXPECT_EQ(result.out, QByteArray(c.counts) + '\n') << c.source;
        EXPECT_TRUE(result.err.isEmpty());
        titles.append(c.title);
        EXPECT_EQ(TopTitles(database), titles);
        EXPECT_EQ(FileBytes(PathInHome(QStringLiteral("db.bak"))), before) << "the backup is the file as it was";
    }
}

TEST(ImportCommand, MakesAMissingDatabase)
{
    const QString database = PathInHome(QStringLiteral("new/fresh.dat"));
    // Only the folder is made beforehand; the database file itself is left to the command.
    ASSERT_TRUE(QDir().mkpath(PathInHome(QStringLiteral("new"))));
    const lhtest::CliResult result = RunCli({"import", "netscape", lhtest::dataFile(QStringLiteral("netscape_quirks.htm")), database});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(TopTitles(database), QStringList{"netscape_quirks"});
    // There was no earlier file, so there is nothing to back up.
    EXPECT_FALSE(QFile::exists(PathInHome(QStringLiteral("new/fresh.bak"))));
}

TEST(ImportCommand, ASourceFailingPartWayCreatesNoDatabase)
{
    // A new database is written while the source is read; these fail before the end, the
    // first only after a thousand folders have gone into the file.
    const QString deep = PathInHome(QStringLiteral("deep.htm"));
    // No folder in the text is closed, so each of the 1500 lies inside the one before it.
    lhtest::WriteFixtureFile(deep, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                       + QByteArray("<DT><H3>deep</H3><DL><DT><A HREF=\"https://x.example/\">x</A>\n").repeated(1500));
    const QString garbage = PathInHome(QStringLiteral("picture.png"));
    // The length is given because the bytes contain zeros: without it the array would end at the
    // first one, after 8 of the 16 bytes.
    lhtest::WriteFixtureFile(garbage, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const QString folder = PathInHome(QStringLiteral("new"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/fresh.dat");

    for (const QString& input : {deep, garbage, PathInHome(QStringLiteral("missing.htm"))}) {
        const lhtest::CliResult result = RunCli({QStringLiteral("import"), QStringLiteral("netscape"), input, database});
        EXPECT_EQ(result.exitCode, 1) << input.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        const QString error = QString::fromUtf8(result.err);
        EXPECT_TRUE(error.contains(input) && error.contains(QStringLiteral("nothing written"))) << result.err.constData();
        // Hidden entries are listed too, so a leftover temporary or lock file would also fail the
        // check. The folder must be empty after each input, as the next one uses the same database
        // path.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
}

TEST(ImportCommand, LeavesTheDatabaseUntouchedOnABadSourceOrInput)
{
    const QString database = PathInHome(QStringLiteral("db.dat"));
    lhtest::SaveCategoryDatabase(database, 2);
    const QByteArray before = FileBytes(database);
    const QString broken = PathInHome(QStringLiteral("Bookmarks"));
    // JSON cut off in the middle. The same file serves as a damaged Chromium profile, as a Firefox
    // database that is not one, and as an Opera hotlist without the hotlist.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"roots\": {\"bookmark_bar\": ");
    // Closing writes out what QFile still buffers, so the command reads the whole text.
    file.close();

    // Exit code 1 goes with a source that cannot be read, and the message names it. Exit code 2
    // goes with a wrong command line: an unknown source name or a missing database argument.
    const struct {
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {{"import", "chromium", broken, database}, 1, broken},
        {{"import", "firefox", broken, database}, 1, broken},
        {{"import", "netscape", PathInHome("missing.htm"), database}, 1, PathInHome("missing.htm")},
        {{"import", "ie", PathInHome("no-favorites"), database}, 1, PathInHome("no-favorites")},
        {{"import", "opera", PathInHome("missing.adr"), database}, 1, PathInHome("missing.adr")},
        {{"import", "opera", broken, database}, 1, broken + ": holds no hotlist"},
        {{"import", "safari", broken, database}, 2, "unknown SOURCE \"safari\""},
        {{"import", "netscape", broken}, 2, "usage: linkhoard-cli import"},
    };
    for (const auto& c : cases) {
        const lhtest::CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(result.err).contains(c.message)) << result.err.constData();
    }
    EXPECT_EQ(FileBytes(database), before);
    // Nothing was written, so no backup was made either.
    EXPECT_FALSE(QFile::exists(PathInHome(QStringLiteral("db.bak"))));
}

TEST(ImportCommand, RefusesADatabaseOpenInTheProgramUnlessForced)
{
    const QString database = PathInHome(QStringLiteral("open.dat"));
    lhtest::SaveCategoryDatabase(database, 1);
    // Plays the running program: as long as this object holds the lock, the command has to refuse
    // the database.
    TDatabaseLock held;
    ASSERT_EQ(held.Hold(database), TDatabaseLockState::Held);
    const QString input = lhtest::dataFile(QStringLiteral("netscape_quirks.htm"));

    EXPECT_EQ(RunCli({"import", "netscape", input, database}).exitCode, 1);
    EXPECT_EQ(lhtest::CategoriesInDatabase(database), 1);
    EXPECT_EQ(RunCli({"import", "netscape", input, database, "--force"}).exitCode, 0);
    // The one category from the fixture plus the four of the imported file.
    EXPECT_EQ(lhtest::CategoriesInDatabase(database), 5);
}

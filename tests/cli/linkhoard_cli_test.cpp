/*
 * Tests the command line program as a whole: dump, stats, resave and export, the help texts, the
 * lock on an open database and the exit codes. Most tests save SampleDatabase to a file, run the
 * program through RunCli and compare its output with the known records, or load the file it wrote.
 * The exit codes follow one scheme throughout: 0 for success, 1 for work that failed, 2 for a
 * wrong command line. Failures go to the standard error, while the standard output carries data or
 * help that was asked for.
 */
#include "exchange/export_run.h"
#include "platform/app_paths.h"
#include "store/database_key.h"
#include "store/database_lock.h"
#include "store/my_bookmark.h"

#include "support/cli_runner.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using Result = lhtest::CliResult;
using lhtest::RunCli;

QString PathIn(const QString& name)
{
    return lhtest::PathInHome(name);
}

// A category with one marked bookmark (two marks) and one plain bookmark.
QString SampleDatabase(const QString& key = QString::fromLatin1(kDefaultDatabaseKey))
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& category = bookmarks.Add();
    category.ID = 3;
    category.RootID = -1;
    category.Title = "Café";
    category.vsStyle = "000";
    TMyBookmarkItem& marked = bookmarks.Add();
    marked.ID = 5;
    marked.RootType = 1;
    marked.RootID = 3;
    marked.Title = "Marked";
    marked.Note = "two\r\nlines";
    marked.vsStyle = "100";
    marked.vsColor = 255;
    marked.CanOpen = true;
    marked.Created = DateTimeFromQt(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));
    TMyBookmarkItem& plain = bookmarks.Add();
    plain.ID = 7;
    plain.RootType = 1;
    plain.RootID = 3;
    plain.vsStyle = "000";
    const QString path = PathIn("sample.dat");
    // The path stored inside the file differs from where the file lies, so the dump test can tell
    // that the header shows the stored one.
    bookmarks.SaveToFile(path, key, "/db/sample.dat");
    return path;
}

// Text that does not parse fails the test but still returns an empty object, so the caller's later
// checks run and fail on their own.
QJsonObject Json(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
    return document.object();
}

} // namespace

TEST(LinkhoardCli, DumpWritesHeaderThenOneObjectPerRecordInFileOrder)
{
    const Result result = RunCli({"dump", SampleDatabase()});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    // One header line and three records.
    ASSERT_EQ(lines.size(), 4);

    const QJsonObject header = Json(lines[0]);
    EXPECT_EQ(header["status"].toString(), "ok");
    // The header must not give away a password field.
    EXPECT_FALSE(header.contains("password"));
    EXPECT_EQ(header["version"].toString(), "TW Linkhoard 2.4.2.0");
    EXPECT_EQ(header["path"].toString(), "/db/sample.dat");
    EXPECT_EQ(header["records"].toInt(), 3);

    // The start and the end are compared as raw text, because the order of the keys is lost once
    // the line is parsed.
    EXPECT_TRUE(lines[1].startsWith("{\"BMID\":3,\"TYPE\":0,\"ROOT\":-1,\"DELIT\":false,"));
    EXPECT_TRUE(lines[1].endsWith(",\"SRCSIZE\":0,\"SAGSIZE\":0}"));
    const QJsonObject marked = Json(lines[2]);
    EXPECT_EQ(marked.size(), 28);
    EXPECT_EQ(marked["BMID"].toInt(), 5);
    EXPECT_EQ(marked["MOTE"].toString(), "two\r\nlines");
    // The date is stored as a number of days with a fraction, and the seconds must survive the way
    // there and back.
    EXPECT_EQ(marked["CREATE"].toString(), "2021-03-04T05:06:08");
    EXPECT_EQ(marked["CANOPEN"].toBool(), true);
    EXPECT_EQ(marked["BMCL"].toInt(), 255);
    EXPECT_EQ(Json(lines[1])["TITLE"].toString(), "Café");
}

TEST(LinkhoardCli, StatsAndResave)
{
    const QString path = SampleDatabase();
    Result result = RunCli({"stats", path});
    ASSERT_EQ(result.exitCode, 0);
    // One of the two bookmarks is marked, yet the last figure is 2: it counts marks, not
    // bookmarks.
    EXPECT_EQ(result.out, "Folders : 1, Bookmarks : 2, Marked Bookmarks : 2\n");

    const QString copy = PathIn("copy.dat");
    result = RunCli({"resave", path, copy, "--key", "Another key of more than 32 bytes!"});
    EXPECT_EQ(result.exitCode, 1); // the input does not open with that key
    // The input is refused before an output file comes into being.
    EXPECT_FALSE(QFile::exists(copy));

    result = RunCli({"resave", path, copy});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    TMyBookmark back;
    ASSERT_EQ(back.LoadFromFile(copy, QString::fromLatin1(kDefaultDatabaseKey)), TLoadStatus::Loaded);
    EXPECT_EQ(back.Count(), 3);
    EXPECT_NE(QFile(copy).size(), 0);

    result = RunCli({"resave", path, PathIn("no/such/folder/out.dat")});
    EXPECT_EQ(result.exitCode, 1);
    // One line on the standard error: the reason alone, without the usage text that follows a
    // wrong command line.
    EXPECT_EQ(result.err.count('\n'), 1);
}

TEST(LinkhoardCli, KeyOptionAndFailedLoads)
{
    // Saved with a key of its own, so the calls below without --key try the default one and fail
    // to open it.
    const QString path = SampleDatabase("my own key");
    Result result = RunCli({"dump", "--key", "my own key", path});
    EXPECT_EQ(result.exitCode, 0);

    struct Case {
        QStringList arguments;
        const char* status;
    };
    const Case cases[] = {
        {{"dump", path}, "badkey"},
        {{"dump", PathIn("missing.dat")}, "nofile"},
    };
    for (const Case& c : cases) {
        result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.status;
        // A failed dump still prints its JSON header, with the reason as the status, so a reader
        // of the output can tell a wrong key from a missing file.
        EXPECT_EQ(Json(result.out.split('\n').first())["status"].toString(), c.status);
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    }
    result = RunCli({"stats", path});
    EXPECT_EQ(result.exitCode, 1);
    // Unlike dump, stats prints nothing to the standard output when the load fails.
    EXPECT_TRUE(result.out.isEmpty());
}

TEST(LinkhoardCli, UsageErrorsExitWithTwoAndShowTheUsage)
{
    // The first four rows name no known command and get the general usage, which begins with the
    // dump line. The others get the usage of their own command. A key option without a value, a
    // key of 129 characters and an option that belongs to another command all count as usage
    // errors.
    const struct {
        QStringList arguments;
        const char* usage; // the usage line expected first, after the error line
    } cases[] = {
        {{}, "usage: linkhoard-cli dump"},
        {{"frobnicate", "x"}, "usage: linkhoard-cli dump"},
        {{"--verbose"}, "usage: linkhoard-cli dump"},
        {{"help", "frobnicate"}, "usage: linkhoard-cli dump"},
        {{"dump"}, "usage: linkhoard-cli dump [--key KEY] [--password-file FILE] FILE"},
        {{"dump", "a", "b"}, "usage: linkhoard-cli dump [--key KEY] [--password-file FILE] FILE"},
        {{"resave", "only-in"}, "usage: linkhoard-cli resave [--key KEY] [--password-file FILE] [--force] IN OUT"},
        {{"stats", "x", "--verbose"}, "usage: linkhoard-cli stats [--key KEY] [--password-file FILE] FILE"},
        {{"stats", "x", "--key"}, "usage: linkhoard-cli stats"},
        {{"stats", "x", "--key", QString(129, 'k')}, "usage: linkhoard-cli stats"},
        {{"stats", "--force", "x"}, "usage: linkhoard-cli stats"},
        {{"fetch"}, "usage: linkhoard-cli fetch URL"},
        {{"fetch", " "}, "usage: linkhoard-cli fetch URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        const QList<QByteArray> lines = result.err.split('\n');
        // Fatal, because the checks below index the first two lines, and splitting an empty text
        // gives just one.
        ASSERT_GE(lines.size(), 2) << result.err.constData();
        EXPECT_TRUE(lines[0].startsWith("linkhoard-cli: ")) << result.err.constData();
        EXPECT_TRUE(lines[1].startsWith(c.usage)) << result.err.constData();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(LinkhoardCli, HelpAndVersionGoToTheStandardOutput)
{
    Result result = RunCli({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "TW Linkhoard 2.4.2.0\n");

    result = RunCli({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // Matches a command at the start of an indented line, so a mention elsewhere in the text does
    // not count.
    for (const char* command : {"dump", "resave", "stats", "fetch"})
        EXPECT_TRUE(result.out.contains(QByteArray("\n  ") + command + ' ')) << command;
    EXPECT_TRUE(result.err.isEmpty());

    for (const QStringList& arguments : {QStringList{"resave", "--help"}, QStringList{"help", "resave"},
                                         QStringList{"resave", "-h", "--bogus-is-not-reached"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        result = RunCli(arguments);
        // Asking for help does not excuse an unknown option after it: that call still ends with 2,
        // while the other two print the help of resave.
        EXPECT_EQ(result.exitCode, arguments.contains("--bogus-is-not-reached") ? 2 : 0);
        if (result.exitCode == 0) {
            EXPECT_TRUE(result.out.startsWith("usage: linkhoard-cli resave [--key KEY] [--password-file FILE] [--force] IN OUT\n"));
            EXPECT_TRUE(result.out.contains("--force"));
        }
    }
}

TEST(LinkhoardCli, ADatabaseARunningProgramHasOpenIsWrittenOnlyWithForce)
{
    const QString path = SampleDatabase();
    const QString target = PathIn("open.dat");
    ASSERT_TRUE(QFile::copy(path, target));
    // Read inside a function called on the spot, so the file is closed again before the program
    // runs.
    const QByteArray before = [&] { QFile f(target); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    TDatabaseLock program; // as the running program holds it
    ASSERT_EQ(program.Hold(target), TDatabaseLockState::Held);

    Result result = RunCli({"resave", path, target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    // The message has to name the option that gets past the lock.
    EXPECT_TRUE(result.err.contains("--force"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The refused run must leave the target byte for byte as it was.
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // The lock is still held here, so this run succeeds through --force alone.
    result = RunCli({"resave", "--force", path, target});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    TMyBookmark back;
    EXPECT_EQ(back.LoadFromFile(target, QString::fromLatin1(kDefaultDatabaseKey)), TLoadStatus::Loaded);

    program.Release();
    result = RunCli({"resave", path, target});
    EXPECT_EQ(result.exitCode, 0) << "free once the program let go";
    // The test's own lock has been released, so a file left here would be one that resave failed
    // to remove.
    EXPECT_FALSE(QFile::exists(target + ".lock")) << "the companion lets go of its own lock";
}

TEST(LinkhoardCli, AnOutputThatCannotBeWrittenIsAFailure)
{
    // Writes to this Linux device fail as if the disk were full; systems without it skip the test.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const QString path = SampleDatabase();
    for (const QStringList& arguments : {QStringList{"dump", path}, QStringList{"stats", path}, QStringList{"--help"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The second argument sends the program's standard output to that device.
        const Result result = RunCli(arguments, "/dev/full");
        EXPECT_EQ(result.exitCode, 1);
        // The help run has to fail too, but how many lines it reports is left open.
        if (arguments.first() != "--help") {
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
        }
    }
}

TEST(LinkhoardCli, ExportWritesWhatTheExportWindowWrites)
{
    // Every date set: a date the file does not hold reads as the time of the load.
    TMyBookmark bookmarks;
    // Loads the sample, gives its records fixed dates and saves it again under another name. The
    // program's load and the export made in this process then start from the same values.
    ASSERT_EQ(bookmarks.LoadFromFile(SampleDatabase(), QString::fromLatin1(kDefaultDatabaseKey)), TLoadStatus::Loaded);
    for (int i = 0; i < bookmarks.Count(); ++i) {
        TMyBookmarkItem& item = bookmarks.Items(i);
        item.Created = item.Modified = item.Visited = DateTimeFromQt(QDateTime(QDate(2022, 5, 6), QTime(7, 8)));
    }
    const QString path = PathIn("dated.dat");
    bookmarks.SaveToFile(path, QString::fromLatin1(kDefaultDatabaseKey), path);
    // A file that cannot be opened reads as empty, so a missing export fails the comparison below.
    const auto readAll = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char* name;
        TExportFormat format;
        // Left empty, the export covers the whole database; with a value, the test also passes
        // --category to the program.
        std::optional<qint32> category;
    } cases[] = {
        {"netscape", TExportFormat::Netscape, {}},
        {"csv", TExportFormat::Spreadsheet, 3},
        {"dhtml", TExportFormat::DynamicWebPage, {}},
    };
    for (const auto& test : cases) {
        const QString out = PathIn(QStringLiteral("out.") + test.name);
        QStringList arguments{"export", test.name, path, out};
        if (test.category)
            arguments << "--category" << QString::number(*test.category);
        const Result result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_TRUE(result.out.isEmpty());
        TExportRequest request;
        request.Format = test.format;
        request.CategoryID = test.category;
        // The command is given no --templates here, so it has to find the shipped templates by
        // itself to produce the same bytes.
        request.TemplatesFolder = ShippedResourceFolder("templates");
        // The expected text comes from the export code itself and not from a stored sample, so a
        // change of format needs no change here.
        EXPECT_EQ(readAll(out).toStdString(), ExportBytes(bookmarks, request).toStdString()) << test.name;
    }

    // This format writes a folder tree instead of one file: the category becomes a folder and the
    // bookmark a .url file in it.
    EXPECT_EQ(RunCli({"export", "ie", path, PathIn("ie")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(PathIn(QString::fromUtf8("ie/Café/Marked.url"))));

    // A category that is not a number is a usage error and gives 2. The number 5 is well formed
    // but belongs to a bookmark, so it fails with 1 once the database is open.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } failures[] = {
        {{"export", "rtf", path, PathIn("x")}, 2, "netscape msn opera ie txt csv xml html dhtml"},
        {{"export", "txt", path, PathIn("x"), "--category", "three"}, 2, "--category"},
        {{"export", "txt", path, PathIn("x"), "--category", "5"}, 1, "No category has the ID 5"},
        {{"export", "txt", PathIn("none.dat"), PathIn("x")}, 1, "no such database file"},
        {{"export", "html", path, PathIn("x"), "--templates", PathIn("empty")}, 1, "plain.htm was not found"},
        {{"export", "txt", path, PathIn("no/such/folder/")}, 1, "could not be written"},
    };
    for (const auto& test : failures) {
        const Result result = RunCli(test.arguments);
        EXPECT_EQ(result.exitCode, test.exitCode) << test.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(test.message)) << result.err.constData();
    }
    // The failed exports aimed at this name leave no partial file behind.
    EXPECT_FALSE(QFile::exists(PathIn("x")));
}

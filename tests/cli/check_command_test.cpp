/*
 * Runs the check command line against a local HTTP server and a small database saved in the
 * isolated home. The fixture sets up the server's pages first, because the stored bookmarks need
 * its addresses. The tests then read the printed JSON lines, the summary on the error stream and
 * the bytes of the database file, which must stay the same unless --write is given. With --write
 * the file is loaded again and its records are compared field by field.
 */
#include "store/database_key.h"
#include "store/database_lock.h"
#include "store/my_bookmark.h"

#include "support/cli_runner.h"
#include "support/http_test_server.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

using lhtest::HttpTestServer;
using lhtest::PathInHome;
using lhtest::RunCli;

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);
// The title, keywords and description all differ from what AddRecord stores, so a test can tell
// whether a field came from the page or from the database.
const QByteArray kPage = "<html><title>The Page</title><meta name=\"keywords\" content=\"alpha, beta\">"
                         "<meta name=\"description\" content=\"About the page\"></html>";

// Gives an empty array when the file can't be opened, so a backup that was never made can't equal
// the bytes of a filled database.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills in old values that the tests look for later: the size 77 must turn up as the previous size
// after a check, and the old keywords and note must survive unless an update flag is given.
void AddRecord(TMyBookmark& bookmarks, qint32 id, quint8 type, qint32 root, const QString& title, const QString& url = {})
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = root;
    item.Title = title;
    item.URL = url;
    item.Keywords = "old keys";
    item.Note = "old note";
    item.Size = 77;
    item.SiteStatus = -1;
    item.vsStyle = "000";
}

// Category 3 holds a page (5) and a missing page (6); category 4, below it, a moved page (8);
// category 9 a local file (10).
QString SampleDatabase(const HttpTestServer& server)
{
    // The local file's length is checked later as its size, 12, so the text written here can't
    // change alone.
    const QString file = PathInHome("notes.txt");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("twelve bytes");
    out.close();
    TMyBookmark bookmarks;
    AddRecord(bookmarks, 3, 0, -1, "Web");
    AddRecord(bookmarks, 5, 1, 3, "Page", server.url("/page"));
    AddRecord(bookmarks, 6, 1, 3, "Missing", server.url("/missing"));
    AddRecord(bookmarks, 4, 0, 3, "Below");
    AddRecord(bookmarks, 8, 1, 4, "Moved", server.url("/moved"));
    AddRecord(bookmarks, 9, 0, -1, "Files");
    AddRecord(bookmarks, 10, 1, 9, "Notes", file);
    const QString path = PathInHome("check.dat");
    bookmarks.SaveToFile(path, kKey, path);
    return path;
}

// The printed lines by bookmark ID.
std::map<int, QJsonObject> Lines(const QByteArray& out)
{
    // Keyed by ID, so the tests don't depend on the order in which checks finish. A line that
    // isn't a JSON object parses to an empty one and fails here; so does empty output, since
    // splitting it still gives one empty piece.
    std::map<int, QJsonObject> lines;
    for (const QByteArray& line : out.trimmed().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        EXPECT_FALSE(object.isEmpty()) << line.constData();
        lines[object["id"].toInt()] = object;
    }
    return lines;
}

// Each test gets a server of its own, so the request counts include only what that test's runs
// asked for.
class CheckCommand : public testing::Test {
protected:
    void SetUp() override
    {
        server.setPage("/page", kPage);
        // No page is set for /missing, which is how bookmark 6 comes to get its 404.
        server.setRedirect("/moved", 301, "/page");
        database = SampleDatabase(server);
    }

    HttpTestServer server;
    QString database;
};

TEST_F(CheckCommand, PrintsALinePerBookmarkAndLeavesTheDatabaseAlone)
{
    const QByteArray before = FileBytes(database);
    const lhtest::CliResult result = RunCli({"check", database});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();

    const std::map<int, QJsonObject> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    const QJsonObject page = lines.at(5);
    EXPECT_EQ(page["url"].toString(), server.url("/page"));
    EXPECT_EQ(page["status"].toInt(), 200);
    EXPECT_EQ(page["statusText"].toString(), "OK");
    EXPECT_EQ(page["size"].toInt(), kPage.size());
    // The size stored before the run, printed beside the new one.
    EXPECT_EQ(page["sizeAgo"].toInt(), 77);
    EXPECT_EQ(page["title"].toString(), "The Page");
    EXPECT_EQ(page["keywords"].toString(), "alpha, beta");
    EXPECT_EQ(page["description"].toString(), "About the page");
    EXPECT_EQ(page["error"].toString(), "");
    EXPECT_EQ(lines.at(6)["status"].toInt(), 404);
    EXPECT_EQ(lines.at(6)["statusText"].toString(), "Not Found");
    EXPECT_EQ(lines.at(6)["error"].toString(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(lines.at(8)["status"].toInt(), 301);
    EXPECT_EQ(lines.at(8)["statusText"].toString(), "Moved Permanently");
    // A local file is reported like a page that was found: status 200, its length as the size and
    // its file name as the title.
    EXPECT_EQ(lines.at(10)["status"].toInt(), 200);
    EXPECT_EQ(lines.at(10)["size"].toInt(), 12);
    EXPECT_EQ(lines.at(10)["title"].toString(), "notes.txt");
    // Bookmark 5 accounts for the single request; following the redirect of bookmark 8 would have
    // made a second one.
    EXPECT_EQ(server.requestsFor("/page").size(), 1) << "the redirect is not followed";

    EXPECT_TRUE(result.err.contains("Checked 4 bookmarks")) << result.err.constData();
    // Bookmarks 5 and 10 make up the two 2xx, 8 is the 3xx and 6 the 4xx.
    EXPECT_TRUE(result.err.contains("2 2xx, 1 3xx, 1 4xx, 0 5xx")) << result.err.constData();
    EXPECT_EQ(FileBytes(database), before);
    EXPECT_FALSE(QFile::exists(PathInHome("check.bak")));
}

TEST_F(CheckCommand, CategoryAndRecursiveChooseTheBookmarks)
{
    // Category 4 lies below 3, so its bookmark 8 joins the first two only with --recursive. The
    // expected IDs are ascending because they are read back from a map.
    const struct {
        QStringList options;
        std::vector<int> ids;
    } cases[] = {
        {{"--category", "3"}, {5, 6}},
        {{"--category", "3", "--recursive"}, {5, 6, 8}},
        {{"--category", "4"}, {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const lhtest::CliResult result = RunCli(QStringList{"check", database} + c.options);
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
        std::vector<int> ids;
        for (const auto& [id, line] : Lines(result.out))
            ids.push_back(id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(CheckCommand, WriteStoresStatusAndSizesAndOnlyThePageFieldsAllowed)
{
    // The two flags are independent: --update-properties takes the page's keywords and puts its
    // description into the note, but leaves the title alone.
    const struct {
        QStringList flags;
        const char* title;
        const char* keywords;
        const char* note;
    } cases[] = {
        {{}, "Page", "old keys", "old note"},
        {{"--update-title"}, "The Page", "old keys", "old note"},
        {{"--update-properties"}, "Page", "alpha, beta", "About the page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.join(' ').toStdString());
        // Every case starts from a fresh database, since the previous one has already written to
        // it. The old backup is removed as well, so the one compared below must come from this
        // run.
        database = SampleDatabase(server);
        QFile::remove(PathInHome("check.bak"));
        const QByteArray before = FileBytes(database);
        const lhtest::CliResult result = RunCli(QStringList{"check", database, "--write"} + c.flags);
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_EQ(FileBytes(PathInHome("check.bak")), before) << "the old file is kept";

        TMyBookmark bookmarks;
        ASSERT_EQ(bookmarks.LoadFromFile(database, kKey), TLoadStatus::Loaded);
        const TMyBookmarkItem& page = bookmarks.Items(bookmarks.IndexOfID(5));
        EXPECT_EQ(page.SiteStatus, 200);
        EXPECT_EQ(page.Size, kPage.size());
        // Writing moves the old size into SizeAgo before the new one takes its place; the missing
        // page shows the same with 0 and 77.
        EXPECT_EQ(page.SizeAgo, 77);
        EXPECT_EQ(page.Title, c.title);
        EXPECT_EQ(page.Keywords, c.keywords);
        EXPECT_EQ(page.Note, c.note);
        const TMyBookmarkItem& missing = bookmarks.Items(bookmarks.IndexOfID(6));
        EXPECT_EQ(missing.SiteStatus, 404);
        EXPECT_EQ(missing.Size, 0);
        EXPECT_EQ(missing.SizeAgo, 77);
        EXPECT_EQ(missing.Title, "Missing") << "a failed page never clears a field";
        EXPECT_EQ(bookmarks.Items(bookmarks.IndexOfID(10)).SiteStatus, 200);
    }
}

TEST_F(CheckCommand, BadArgumentsAndFailuresChangeNothing)
{
    // Lives until the end of the test, so the forced run at the bottom still meets a held lock.
    TDatabaseLock held;
    const QString locked = PathInHome("locked.dat");
    // The lock is taken on a copy, which keeps the other cases from running into it.
    QFile::copy(database, locked);
    ASSERT_EQ(held.Hold(locked), TDatabaseLockState::Held);
    // Exit code 2 stands for arguments that are wrong in themselves, 1 for a well-formed command
    // that can't be carried out, such as an unknown category or a wrong key.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"check", database, "--recursive"}, 2, "--recursive needs --category"},
        {{"check", database, "--force"}, 2, "--force goes with --write"},
        {{"check", database, "--jobs", "0"}, 2, "--jobs takes a number from 1 to 1024"},
        {{"check", database, "--per-host", "many"}, 2, "--per-host takes a number from 1 to 64"},
        {{"check", database, "--category", "web"}, 2, "--category takes a category ID"},
        {{"check", database, "--category", "99"}, 1, "no category with the ID 99"},
        {{"check", PathInHome("none.dat")}, 1, "no such database file"},
        {{"check", database, "--key", "wrong"}, 1, "wrong database key"},
        {{"check", locked, "--write"}, 1, "a running linkhoard has this database open"},
    };
    const QByteArray before = FileBytes(database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const lhtest::CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
        EXPECT_TRUE(result.out.isEmpty());
    }
    EXPECT_EQ(FileBytes(database), before);
    // Each refusal has to come before the first page is fetched, including the one for the locked
    // database.
    EXPECT_TRUE(server.requests().isEmpty());

    // The same locked file as in the last case: --force lets the write go ahead despite the lock.
    const lhtest::CliResult forced = RunCli({"check", locked, "--write", "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.constData();
}

} // namespace

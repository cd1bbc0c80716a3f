/*
 * Runs the cleanup command on a small database built so that its records set off the kinds of
 * findings the test expects. SampleDatabase saves the records through AddRecord, RunCli runs the
 * command on that file, and Lines and Summary turn the JSON lines it prints into short strings
 * that compare as one list. The steps of the test share one file: the listing comes first, and
 * each successful --apply run changes the file that the next one reads.
 */
#include "store/database_key.h"
#include "store/my_bookmark.h"

#include "support/cli_runner.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using lhtest::PathInHome;
using lhtest::RunCli;

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);

// Hands back the new item so that a caller can set one more field in the same statement, as
// SampleDatabase does with Keywords and SiteStatus before it adds the next record.
TMyBookmarkItem& AddRecord(TMyBookmark& bookmarks, qint32 id, quint8 type, qint32 root, const QString& title,
                           const QString& url = {})
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = root;
    item.Title = title;
    item.URL = url;
    item.vsStyle = "000";
    item.SiteStatus = 200;
    item.Created = 40000 + id;
    return item;
}

// Records 4 and 5 share an address, while 6 differs from it by www, a trailing slash and a query,
// so it is similar but not exact. Categories 1 and 10 share a title at the top level. Category 2
// holds nothing but category 3, which is empty itself, so both are listed as empty.
QString SampleDatabase()
{
    TMyBookmark bookmarks;
    AddRecord(bookmarks, 1, 0, -1, "Pages");
    AddRecord(bookmarks, 2, 0, -1, "Empty");
    AddRecord(bookmarks, 3, 0, 2, "Empty below");
    AddRecord(bookmarks, 4, 1, 1, "Old", "http://example.com/a").Keywords = "old";
    AddRecord(bookmarks, 5, 1, 1, "Copy", "http://example.com/a").Keywords = "copy";
    AddRecord(bookmarks, 6, 1, 1, "Similar", "http://www.example.com/a/?utm_source=x");
    AddRecord(bookmarks, 7, 1, 1, "Gone", "http://gone.example/").SiteStatus = 404;
    AddRecord(bookmarks, 8, 1, 1, "Moved", "http://moved.example/").SiteStatus = 301;
    AddRecord(bookmarks, 9, 1, 1, "", "http://nameless.example/");
    AddRecord(bookmarks, 10, 0, -1, "Pages");
    AddRecord(bookmarks, 11, 1, 10, "Elsewhere", "http://elsewhere.example/");
    const QString path = PathInHome("cleanup.dat");
    bookmarks.SaveToFile(path, kKey, path);
    return path;
}

QList<QJsonObject> Lines(const QByteArray& out)
{
    QList<QJsonObject> lines;
    // Without the trim, the newline that ends the output would add an empty object to the list.
    for (const QByteArray& line : out.trimmed().split('\n'))
        lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

QString Summary(const QJsonObject& line)
{
    QString text = line["kind"].toString() + ':' + QString::number(line["id"].toInt());
    // Absent fields are skipped, so record 5 reads "duplicate:5/exact/kept 4" and record 8 just
    // "moved:8".
    for (const char* key : {"match", "cause"}) {
        if (line.contains(key))
            text += '/' + line[key].toString();
    }
    if (line.contains("kept"))
        text += "/kept " + QString::number(line["kept"].toInt());
    return text;
}

} // namespace

TEST(CleanupCommand, ListsTheFindingsAndFoldsTheDuplicatesWithABackup)
{
    const QString path = SampleDatabase();
    lhtest::CliResult result = RunCli({"cleanup", path});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    QStringList found;
    for (const QJsonObject& line : Lines(result.out))
        found.append(Summary(line));
    EXPECT_EQ(found, (QStringList{"duplicate:4/exact/kept 4", "duplicate:5/exact/kept 4",
                                  "duplicate:4/similar/kept 4", "duplicate:5/similar/kept 4",
                                  "duplicate:6/similar/kept 4", "duplicate-category:1/kept 1",
                                  "duplicate-category:10/kept 1", "moved:8", "dead:7/not-found", "nameless:9",
                                  "empty-category:2", "empty-category:3"}));
    EXPECT_EQ(Lines(result.out)[0]["url"].toString(), "http://example.com/a");
    EXPECT_FALSE(QFile::exists(PathInHome("cleanup.bak")));

    // "moved" is a kind of finding but not a group that --apply accepts; --force without --apply
    // ends with 2 as well.
    EXPECT_EQ(RunCli({"cleanup", "--apply", "moved", path}).exitCode, 2);
    EXPECT_EQ(RunCli({"cleanup", "--force", path}).exitCode, 2);

    result = RunCli({"cleanup", "--apply", "duplicates", path});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QJsonObject applied = Lines(result.out).constLast();
    EXPECT_EQ(applied["applied"].toString(), "duplicates");
    EXPECT_EQ(applied["deleted"].toInt(), 1);
    ASSERT_TRUE(QFile::exists(PathInHome("cleanup.bak")));
    TMyBookmark backup;
    ASSERT_EQ(backup.LoadFromFile(PathInHome("cleanup.bak"), kKey), TLoadStatus::Loaded);
    // The backup still has all eleven records, so it was taken before the fold.
    EXPECT_EQ(backup.Count(), 11);

    TMyBookmark after;
    ASSERT_EQ(after.LoadFromFile(path, kKey), TLoadStatus::Loaded);
    // Just the exact copy goes: 11 - 1 = 10, and the similar record 6 stays.
    EXPECT_EQ(after.Count(), 10);
    EXPECT_EQ(after.IndexOfID(5), -1);
    EXPECT_EQ(after.Items(after.IndexOfID(4)).Keywords, "old, copy");

    // Merging the categories moves bookmark 11 from category 10 to 1. Removing the empty ones then
    // takes 2 and 3, which leaves one of the four categories.
    ASSERT_EQ(RunCli({"cleanup", "--apply", "categories", path}).exitCode, 0);
    ASSERT_EQ(RunCli({"cleanup", "--apply", "empty", path}).exitCode, 0);
    TMyBookmark tidy;
    ASSERT_EQ(tidy.LoadFromFile(path, kKey), TLoadStatus::Loaded);
    EXPECT_EQ(tidy.CategoryCount(), 1);
    EXPECT_EQ(tidy.Items(tidy.IndexOfID(11)).RootID, 1);
}

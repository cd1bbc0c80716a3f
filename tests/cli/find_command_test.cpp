/*
 * Checks which bookmarks the find command prints for different words and options, and how it fails
 * on bad input. SearchDatabase writes a fresh file for each test, RunCli runs the command on it,
 * and FoundIDs reduces the printed record lines to their IDs, so a case is just arguments and a
 * list of IDs in file order.
 */
#include "store/database_key.h"
#include "store/my_bookmark.h"

#include "support/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A category "news" and four bookmarks: 5 and 7 hold "news" in their title, 9 in its address,
// 11 in its note, and only 5 has its words in another case and with accents.
QString SearchDatabase()
{
    TMyBookmark bookmarks;
    // Bookmarks go into category 3, whose own record is the first one added; a category goes to
    // the top level with -1.
    auto add = [&](qint32 id, quint8 type, const char* title, const char* url, const char* note) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = id;
        item.RootType = type;
        item.RootID = type == 0 ? -1 : 3;
        item.Title = QString::fromUtf8(title);
        item.URL = QString::fromUtf8(url);
        item.Note = QString::fromUtf8(note);
        item.vsStyle = QStringLiteral("000");
    };
    add(3, 0, "news", "", "");
    add(5, 1, "Café NEWS", "", "");
    add(7, 1, "cafe newsletter", "", "");
    add(9, 1, "Other", "https://news.example/", "");
    add(11, 1, "Weather", "", "storm\r\nnews");
    const QString path = lhtest::PathInHome(QStringLiteral("search.dat"));
    bookmarks.SaveToFile(path, QString::fromLatin1(kDefaultDatabaseKey), path);
    return path;
}

QList<int> FoundIDs(const QByteArray& out)
{
    QList<int> ids;
    for (const QByteArray& line : out.split('\n')) {
        // The text after the last newline is an empty piece, and so is the whole of an empty
        // output, which therefore gives an empty list.
        if (!line.isEmpty())
            ids.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("BMID")).toInt());
    }
    return ids;
}

} // namespace

TEST(LinkhoardCliFind, PrintsTheMatchingBookmarksAsRecordLines)
{
    const QString db = SearchDatabase();
    // The first argument is the search text and the rest are options, which the loop places after
    // the database path. "newsletter" in record 7 matches "news" as a part of a word, so --words
    // leaves it out. With --case, "cafe" matches 7 but not the accented, capitalised "Café" of 5.
    struct Case {
        QStringList arguments;
        QList<int> expected;
    };
    const Case cases[] = {
        {{"news"}, {5, 7, 9, 11}},            // the four fields; categories are not listed
        {{"NEWS café"}, {5, 7}},             // every word, any order, case and accents aside
        {{"news", "--in", "title,note"}, {5, 7, 11}},
        {{"news", "--in", "url"}, {9}},
        {{"NEWS", "--case"}, {5}},
        {{"cafe", "--case"}, {7}},
        {{"news", "--words", "--in", "title"}, {5}},
        {{"nothing here"}, {}},               // nothing found is no failure
    };
    for (const Case& c : cases) {
        QStringList arguments{QStringLiteral("find"), c.arguments.first(), db};
        arguments += c.arguments.mid(1);
        const lhtest::CliResult result = lhtest::RunCli(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << result.err.constData();
        EXPECT_EQ(FoundIDs(result.out), c.expected) << arguments.join(' ').toStdString();
    }
    const lhtest::CliResult result = lhtest::RunCli({"find", "Weather", db});
    // Compares the raw text because a parsed QJsonObject does not keep the order of the keys.
    EXPECT_TRUE(result.out.startsWith("{\"BMID\":11,\"TYPE\":1,\"ROOT\":3,")) << result.out.constData();
}

TEST(LinkhoardCliFind, BadArgumentsAndBadFiles)
{
    const QString db = SearchDatabase();
    // "body" is not a field name, a blank search text is no search, and the third call lacks the
    // database. These are usage errors with exit code 2, while a missing file or a wrong key below
    // gives 1.
    EXPECT_EQ(lhtest::RunCli({"find", "news", db, "--in", "title,body"}).exitCode, 2);
    EXPECT_EQ(lhtest::RunCli({"find", "  ", db}).exitCode, 2);
    EXPECT_EQ(lhtest::RunCli({"find", "news"}).exitCode, 2);
    const lhtest::CliResult missing = lhtest::RunCli({"find", "news", db + QStringLiteral(".gone")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_EQ(lhtest::RunCli({"find", "news", db, "--key", "wrong"}).exitCode, 1);
}

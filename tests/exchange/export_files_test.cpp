/*
 * Runs exports to disk through RunExport and checks what is left there: bytes, permissions, names
 * and folder layout. RunTo builds a request with fixed dates for a path, and ReadAll fetches the
 * result for comparison with ExportBytes, the same export made in memory. Single-file formats are
 * checked for owner-only access and for keeping the older file when a write fails. The shortcut
 * helpers are tested directly first, then through the InternetExplorer format, which writes a
 * folder tree instead of one file.
 */
#include "exchange/export_error.h"
#include "exchange/export_fixture.h"
#include "exchange/export_run.h"
#include "exchange/shortcut_file.h"

#include "support/file_size_limit.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lhtest;

namespace {

QString PathIn(const QString& name)
{
    return currentHome().root() + QLatin1Char('/') + name;
}

// A file that can't be opened reads as empty bytes, so a comparison with non-empty content also
// fails when the file is absent.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString RunTo(const TMyBookmark& c, TExportFormat format, const QString& path)
{
    TExportRequest request = FixedRequest(format);
    request.Path = path;
    return RunExport(c, request);
}

} // namespace

TEST(ExportFiles, AFileIsWrittenAsExportBytesAndPasswordFormatsAreOwnerOnly)
{
    TMyBookmark c;
    FillSmallTree(c);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (TExportFormat format : {TExportFormat::Netscape, TExportFormat::Spreadsheet, TExportFormat::Xml}) {
        // No line here creates the "out" folder, so the export has to make it.
        const QString path = PathIn(QStringLiteral("out/") + ExportFormatInfo(format).DefaultFileName);
        EXPECT_EQ(RunTo(c, format, path), path);
        EXPECT_EQ(ReadAll(path), ExportBytes(c, FixedRequest(format)));
        // The Netscape file carries no password in this tree's export, so its permissions are left
        // unchecked.
        if (format == TExportFormat::Netscape)
            continue;
        EXPECT_FALSE(QFile::permissions(path) & others) << path.toStdString();
        // Also when a readable file of that name was there before.
        ASSERT_TRUE(QFile::setPermissions(path, ownerOnly | others));
        RunTo(c, format, path);
        EXPECT_FALSE(QFile::permissions(path) & others) << path.toStdString();
    }
}

TEST(ExportFiles, AFailedWriteLeavesTheOlderFileAndNamesFileAndReason)
{
    TMyBookmark small;
    FillSmallTree(small);
    const QString path = PathIn("bookmark.htm");
    RunTo(small, TExportFormat::Netscape, path);
    const QByteArray before = ReadAll(path);

    // One category and 3000 bookmarks. The addresses alone take 24 * 3000 = 72000 bytes, more than
    // the limit of 65536 set below.
    TMyBookmark large;
    AddRecord(large, 1, 0, -1, "Big");
    for (int i = 0; i < 3000; ++i)
        AddRecord(large, 3 + 2 * i, 1, 1, "Bookmark number " + QString::number(i), "https://example.org/page");
    try {
        // The limit is scoped to the try block, so the reads and the export after it run without
        // it.
        const FileSizeLimit limit(64 * 1024);
        RunTo(large, TExportFormat::Netscape, path);
        ADD_FAILURE() << "the write should fail";
    } catch (const TExportError& error) {
        EXPECT_TRUE(error.Message().startsWith("The file " + path + " could not be written: ")) << error.what();
        // The message must be longer than its fixed beginning, which means that a reason follows
        // the colon.
        EXPECT_GT(error.Message().size(), QString("The file " + path + " could not be written: ").size());
    }
    EXPECT_EQ(ReadAll(path), before);
    // The wildcard and the Hidden flag also catch a partly written file left beside the target
    // under a longer name.
    EXPECT_EQ(QDir(currentHome().root()).entryList({"bookmark.htm*"}, QDir::Files | QDir::Hidden),
              QStringList{"bookmark.htm"});

    // A folder in the way of the file.
    ASSERT_TRUE(QDir().mkpath(PathIn("taken.htm")));
    EXPECT_THROW(RunTo(small, TExportFormat::Netscape, PathIn("taken.htm")), TExportError);
}

TEST(ExportFiles, ShortcutNamesAreCleanedAndStayInTheirFolder)
{
    const QString long200(200, QLatin1Char('x'));
    const QString cyrillic(128, QChar(0x0416)); // two bytes each in UTF-8
    const struct {
        QString title;
        QString expected;
    } cases[] = {
        {"  What: is this?  ", "What is this"},
        {"line one\r\nline two\nthree\r", "line one line two three"},
        {"a\"b*c/d:e<f>g?h\\i|j", "abcdefghij"},
        {long200, QString(128, QLatin1Char('x')) + "..."},
        {"", "_"},
        {"   ", "_"},
        {"???", "_"},
        {".", "_"},
        {"..", "_"},
        {"/..", "_"},
        {"../../etc/passwd", "....etcpasswd"},
        {"...", "..."},
        // 128 two-byte letters and "..." are 259 bytes: cut from the end until name and ".url" fit.
        {cyrillic, QString(125, QChar(0x0416))},
    };
    // Forbidden characters go first, and the result is judged afterwards: "/.." becomes "..",
    // which would name the parent folder, and so turns into "_". "..." is an ordinary name and
    // stays. For the Cyrillic title the room is 255 - 4 = 251 bytes: 125 letters take 250, while
    // 126 would take 252.
    for (const auto& test : cases) {
        const QString name = CleanShortcutName(test.title, ".url");
        EXPECT_EQ(name.toStdString(), test.expected.toStdString());
        EXPECT_LE(name.toUtf8().size() + 4, 255);
    }
    // Without ".url" the full 255 bytes are free: 127 letters take 254, and 128 would take 256.
    EXPECT_EQ(CleanShortcutName(cyrillic), QString(127, QChar(0x0416))) << "a folder name has no extension";
}

TEST(ExportFiles, ShortcutFilesAreReplacedAndWrittenInTheSystemCodePage)
{
    const QString folder = PathIn("links");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteShortcutFile(folder, "Q: A", "https://old.example/"));
    // Both titles clean to "Q A", so this call writes to the same file and the newer address must
    // win.
    ASSERT_TRUE(WriteShortcutFile(folder, "Q: A", "https://new.example/caf\u00E9"));
    EXPECT_EQ(ReadAll(folder + "/Q A.url"),
              "[InternetShortcut]\r\nURL=https://new.example/caf\xC3\xA9\r\n[WebInformation]\r\nActive=0\r\n");
    // A folder that does not exist gives false; the function neither creates it nor throws.
    EXPECT_FALSE(WriteShortcutFile(folder + "/missing", "x", "https://x.example/"));
}

TEST(ExportFiles, TheFolderFormatMakesAFolderPerCategoryAndAShortcutPerBookmark)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Work: main");
    AddRecord(c, 3, 1, 1, "Mail?", "https://mail.example/");
    // Cleaned to "_". Used as it stands, this title would put "Deep" outside the folder of its
    // category.
    AddRecord(c, 5, 0, 1, "..");
    AddRecord(c, 7, 1, 5, "Deep", "https://deep.example/");
    AddRecord(c, 9, 1, 1, "Gone", "https://gone.example/").Deleted = true;
    AddRecord(c, 11, 0, -1, "Blocked");
    AddRecord(c, 13, 1, 11, "Lost", "https://lost.example/");

    const QString out = PathIn("ie");
    ASSERT_TRUE(QDir().mkpath(out));
    QFile blocker(out + "/Blocked"); // a file where the folder should go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_EQ(RunTo(c, TExportFormat::InternetExplorer, out), out + "/");
    // The colon and the question mark are dropped from the names on disk, while the address in the
    // file stays whole.
    EXPECT_TRUE(ReadAll(out + "/Work main/Mail.url").contains("URL=https://mail.example/\r\n"));
    EXPECT_TRUE(ReadAll(out + "/Work main/_/Deep.url").contains("URL=https://deep.example/\r\n"));
    EXPECT_FALSE(QFile::exists(out + "/Work main/Gone.url"));
    // "Lost" sits in the category whose folder could not be made. It must not turn up in the
    // parent folder, and the export still goes on with the other categories.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"Blocked", "Work main"}));

    // Only the chosen category; the output folder is made with its parents.
    TExportRequest request = FixedRequest(TExportFormat::InternetExplorer);
    request.Path = PathIn("new/deeper");
    // The chosen category becomes the top, so its folder "_" lies directly in the output folder,
    // without "Work main" above it.
    request.CategoryID = 5;
    RunExport(c, request);
    EXPECT_TRUE(QFile::exists(PathIn("new/deeper/_/Deep.url")));
    request.CategoryID = 404;
    request.Path = PathIn("never");
    EXPECT_THROW(RunExport(c, request), TExportError);
    // An unknown category has to be refused before the output folder is made.
    EXPECT_FALSE(QFileInfo::exists(PathIn("never")));
}

/*
 * Checks the size texts, the file details and the folder listing of the file information
 * functions. MakeFile puts files of a known size into the isolated home, and the tests compare
 * what is reported about them. Much of it concerns special cases: folders, hidden and missing
 * files, blank paths, and names that differ in case.
 */
#include "system/file_info.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

#include <unistd.h>

namespace {

QString MakeFile(const QString& name, qint64 size)
{
    const QString path = QDir(lhtest::currentHome().root()).filePath(name);
    QFile file(path);
    // ADD_FAILURE is used because the ASSERT macros can't return from a function that gives back a
    // value.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size)
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(FormatFileSize, Cases)
{
    // The default locale holds for the whole process and decides the decimal sign, so it is set
    // here and put back to C at the end.
    QLocale::setDefault(QLocale::c());
    // At most two decimals are kept, without trailing zeros: 1100 / 1024 = 1.074 gives 1.07. The
    // unit is chosen before rounding, so 1048575 stays in Kb and shows as 1024. Gb is the largest
    // unit, so 3 * 1024 Gb shows as 3072.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 Kb"},
        {1536, "1.5 Kb"},
        {1100, "1.07 Kb"},
        {1048575, "1024 Kb"},
        {1048576, "1 Mb"},
        {5 * 1048576 + 262144, "5.25 Mb"},
        {1073741824, "1 Gb"},
        {3LL * 1024 * 1073741824, "3072 Gb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFileSize(1536), QStringLiteral("1,5 Kb"));
    // The product is 1610612736, which still fits in an int.
    EXPECT_EQ(FormatFileSize(1536 * 1024 * 1024), QStringLiteral("1,5 Gb"));
    QLocale::setDefault(QLocale::c());
}

TEST(GetFileInfo, PlainFile)
{
    const QString path = MakeFile("notes.txt", 1536);
    const TDateTime before = Now();
    const TFileInfo info = GetFileInfo(path);
    EXPECT_EQ(info.DisplayName, QStringLiteral("notes.txt"));
    EXPECT_FALSE(info.TypeName.isEmpty());
    EXPECT_EQ(info.Size, 1536);
    EXPECT_EQ(info.SizeText, FormatFileSize(1536));
    // 1.0 / 24 is one hour in a time counted in days.
    EXPECT_NEAR(info.Modified, before, 1.0 / 24);
    EXPECT_FALSE(info.ReadOnly);
    EXPECT_FALSE(info.Directory);

    // The super-user may write anywhere, so read-only shows only for others.
    QFile::setPermissions(path, QFile::ReadOwner);
    if (::geteuid() != 0) {
        EXPECT_TRUE(GetFileInfo(path).ReadOnly);
    }
}

TEST(GetFileInfo, FoldersHiddenAndMissingFilesHaveNoSizeOrFlags)
{
    const QString folder = QDir(lhtest::currentHome().root()).filePath("folder");
    QDir().mkpath(folder);
    MakeFile("folder/inside.txt", 10);
    const QString hidden = MakeFile(".hidden", 10);
    const QString missing = QDir(lhtest::currentHome().root()).filePath("missing.txt");
    // All three give the same record apart from the name: size 0, no flags and a time near now.
    // Even the folder has Directory false, and the 10 bytes of .hidden don't show. For the missing
    // file the time can't come from a file at all.
    for (const QString& path : {folder, hidden, missing}) {
        const TFileInfo info = GetFileInfo(path);
        EXPECT_EQ(info.Size, 0) << path.toStdString();
        EXPECT_EQ(info.SizeText, QStringLiteral("0 bytes"));
        EXPECT_FALSE(info.Directory || info.Hidden || info.ReadOnly) << path.toStdString();
        EXPECT_NEAR(info.Modified, Now(), 1.0 / 24);
    }
    EXPECT_EQ(GetFileInfo(folder).DisplayName, QStringLiteral("folder"));
    EXPECT_EQ(GetFileInfo(missing).DisplayName, QString());
}

TEST(GetFileInfo, BlankPathGivesEmptyRecord)
{
    // A path of blanks differs from a missing file: its size text is empty and its time is 0.
    const TFileInfo info = GetFileInfo(QStringLiteral("  \t"));
    EXPECT_TRUE(info.DisplayName.isEmpty());
    EXPECT_TRUE(info.SizeText.isEmpty());
    EXPECT_EQ(info.Modified, 0);
}

TEST(ListFileNames, MatchesFilesOnlyWithoutCase)
{
    const QString root = lhtest::currentHome().root();
    // This is a folder whose name matches the pattern, so it must not be listed.
    QDir(root).mkpath("langs/folder.lng");
    for (const char* name : {"langs/English.lng", "langs/RUSSIAN.LNG", "langs/.hidden.lng", "langs/readme.txt"})
        MakeFile(QString::fromUtf8(name), 1);
    QStringList names = ListFileNames(root + "/langs/", QStringLiteral("*.lng"));
    // Sorting makes the comparison independent of the order in which the folder is read.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QStringList{".hidden.lng", "English.lng", "RUSSIAN.LNG"}));
    EXPECT_TRUE(ListFileNames(root + "/nowhere", QStringLiteral("*.lng")).isEmpty());
}

/*
 * Tests that a backup copy is complete and private, and that a copy which fails leaves the
 * previous backup as it was. Each test puts known bytes in the backup path first, calls
 * MakeBackupCopy and reads the path again. Failures are provoked by a missing source, by a folder
 * as source and by a limit on file size.
 */
#include "store/backup_path.h"
#include "store/store_error.h"
#include "support/file_size_limit.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

QString homeFile(const QString& name)
{
    return QDir(lhtest::currentHome().appHome()).filePath(name);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper only; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(BackupCopy, ReplacesTheBackupWithAnOwnerOnlyCopy)
{
    const QString db = homeFile(QStringLiteral("links.dat"));
    const QString bak = homeFile(QStringLiteral("links.bak"));
    // Different first and last bytes reveal a copy that starts or ends at the wrong place.
    QByteArray big(600 * 1024, 'x'); // more than one chunk
    big[0] = 'a';
    big[big.size() - 1] = 'z';
    writeBytes(db, big);
    QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeBytes(bak, "older backup");

    MakeBackupCopy(db, bak);
    EXPECT_EQ(readBytes(bak), big);
    EXPECT_EQ(QFile::permissions(bak) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(BackupCopy, AFailedCopyKeepsTheOldBackup)
{
    const QString bak = homeFile(QStringLiteral("links.bak"));
    writeBytes(bak, "older backup");
    // Missing source.
    EXPECT_THROW(MakeBackupCopy(homeFile(QStringLiteral("missing.dat")), bak), TStoreError);
    EXPECT_EQ(readBytes(bak), QByteArray("older backup"));

    // A source that cannot be read through (a folder).
    const QString folder = homeFile(QStringLiteral("folder.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        MakeBackupCopy(folder, bak);
        ADD_FAILURE() << "copying a folder must fail";
    } catch (const TStoreError& error) {
        EXPECT_TRUE(error.Message().contains(bak)) << error.what();
    }
    EXPECT_EQ(readBytes(bak), QByteArray("older backup"));
}

TEST(BackupCopy, AWriteThatStopsPartWayNamesTheSystemsReason)
{
    const QString db = homeFile(QStringLiteral("links.dat"));
    const QString bak = homeFile(QStringLiteral("links.bak"));
    writeBytes(db, QByteArray(600 * 1024, 'x'));
    writeBytes(bak, "older backup");
    try {
        // As a full disk does: the write stops part way, the next one fails with the reason.
        const lhtest::FileSizeLimit limit(100 * 1024);
        // The source has 614400 bytes and the limit is 102400, so the copy has begun when the
        // system refuses more with EFBIG.
        MakeBackupCopy(db, bak);
        ADD_FAILURE() << "the copy must fail";
    } catch (const TStoreError& error) {
        EXPECT_TRUE(error.Message().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.what();
    }
    EXPECT_EQ(readBytes(bak), QByteArray("older backup"));
}

/*
 * Checks how a collection is written to and read from its encrypted file. Collections built by
 * Fill are saved, then loaded back, decrypted by hand or compared byte by byte, and damaged files
 * show which load status each kind of damage gives. Other tests hold the save to its promises
 * about the file on disk: permissions, the old content after a failure, no temporary files left
 * over, and a folder flush after the new file is in place. Files are made below the root of the
 * current test home.
 */
#include "platform/code_page.h"
#include "platform/folder_sync.h"
#include "store/database_stream_writer.h"
#include "store/decryption.h"
#include "store/database_key.h"
#include "store/encryption.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"

#include "support/file_size_limit.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);

QString PathIn(const QString& name)
{
    return lhtest::currentHome().root() + "/" + name;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encrypts any bytes, including text that SaveToFile would not produce. QBuffer needs an array it
// may hold on to, hence the copy taken by value. The target appears only with commit; an ASSERT
// that fails before it leaves this helper but not the test.
void WriteEncrypted(const QString& path, QByteArray plain, const QByteArray& key)
{
    QBuffer source(&plain);
    source.open(QIODevice::ReadOnly);
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(TEncryption(key, &file).Encrypt(&source));
    ASSERT_TRUE(file.commit());
}

// The first record is a category and the others name 3 as their root, so this suits an empty
// collection where NextID starts at 3. The 200-character notes give the large collections their
// bulk.
void Fill(TMyBookmark& bookmarks, int count)
{
    for (int i = 0; i < count; ++i) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = bookmarks.NextID();
        item.RootType = i == 0 ? 0 : 1;
        item.RootID = i == 0 ? -1 : 3;
        item.Title = QStringLiteral("Bookmark %1").arg(i);
        item.Note = QString(200, QChar(u'n'));
    }
}

} // namespace

TEST(DatabaseFile, SavedFileLoadsBackWithPasswordAndHeader)
{
    TMyBookmark bookmarks;
    Fill(bookmarks, 3);
    bookmarks.CollectionPassword = "secret";
    bookmarks.Changed = true;
    const QString path = PathIn("default.dat");
    // The last argument goes into the header as AppFile and need not match the path written to;
    // the two differ here so that a mix-up would show.
    bookmarks.SaveToFile(path, kKey, "/elsewhere/default.dat");
    EXPECT_TRUE(bookmarks.Changed); // saving leaves the flag to the caller

    TMyBookmark back;
    TMyBookmark::THeaderLines header;
    EXPECT_EQ(back.LoadFromFile(path, kKey, &header), TLoadStatus::Loaded);
    EXPECT_FALSE(back.Changed);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Items(2).Title, "Bookmark 2");
    EXPECT_EQ(back.CollectionPassword, "secret");
    EXPECT_EQ(header.Version, "TW Linkhoard 2.4.2.0");
    EXPECT_EQ(header.AppFile, "/elsewhere/default.dat");
    // Mode 1 for the default key: an 8-byte salt, nothing readable in clear.
    EXPECT_FALSE(ReadAll(path).contains("Bookmark"));
}

TEST(DatabaseFile, LoadReportsWhyNothingWasRead)
{
    const QString good = PathIn("good.dat");
    TMyBookmark source;
    Fill(source, 2);
    source.CollectionPassword = "pw";
    source.SaveToFile(good, kKey, good);

    QByteArray tampered = ReadAll(good);
    // Byte 30 lies beyond the 8-byte salt and the 2-byte check, so the key is still accepted and
    // the flipped bit is noticed only by the code check. That is why this file gives BadMac and
    // both records, not BadKey.
    tampered[30] = char(tampered[30] ^ 0x01);
    const QString tamperedPath = PathIn("tampered.dat");
    {
        QFile f(tamperedPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tampered);
    }
    {
        QFile f(PathIn("short.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(19, 'x')); // one byte short of salt, check and code
    }
    QFile(PathIn("empty.dat")).open(QIODevice::WriteOnly);
    // In Latin-1 the byte E9 is a whole letter, but in UTF-8 it opens a longer sequence that a
    // line end cannot continue. The file decrypts properly and fails only as text.
    WriteEncrypted(PathIn("latin1.dat"), "COLLECTIONPASSWORD=x\r\n#lB\r\n TITLE=caf\xe9\r\n",
                   QByteArray(kDefaultDatabaseKey));
    // A folder under the file's name exists but cannot be read as a file, which has to be told
    // apart from a missing one.
    QDir().mkpath(PathIn("folder.dat"));

    struct Case {
        const char* name;
        QString key;
        TLoadStatus status;
        int records;
    };
    const Case cases[] = {
        {"missing.dat", kKey, TLoadStatus::NoFile, 0},
        {"good.dat", kKey, TLoadStatus::Loaded, 2},
        {"good.dat", "DifferentDatabaseKey", TLoadStatus::BadKey, 0},
        {"tampered.dat", kKey, TLoadStatus::BadMac, 2}, // what decrypted is still loaded
        {"short.dat", kKey, TLoadStatus::TooShort, 0},
        {"empty.dat", kKey, TLoadStatus::TooShort, 0},
        {"latin1.dat", kKey, TLoadStatus::NotUtf8, 0},
        {"folder.dat", kKey, TLoadStatus::Unreadable, 0},
    };
    for (const Case& c : cases) {
        TMyBookmark bookmarks;
        const TLoadStatus status = bookmarks.LoadFromFile(PathIn(c.name), c.key);
        // A wrong key passes the 2-byte check once in 65,536 times; the code check follows.
        if (c.status == TLoadStatus::BadKey && status == TLoadStatus::BadMac)
            continue;
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(bookmarks.Count(), c.records) << c.name;
    }
    EXPECT_STREQ(LoadStatusName(TLoadStatus::TooShort), "short");
    EXPECT_STREQ(LoadStatusName(TLoadStatus::Loaded), "ok");
}

TEST(DatabaseFile, NewFileIsOwnerOnlyAndExistingKeepsItsPermissions)
{
    TMyBookmark bookmarks;
    Fill(bookmarks, 1);
    const QString path = PathIn("new.dat");
    bookmarks.SaveToFile(path, kKey, path);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & others, 0);
    EXPECT_TRUE(QFile::permissions(path).testFlags(QFile::ReadOwner | QFile::WriteOwner));

    // Group read is a right that a new file does not get. Finding it after the next save shows
    // that it was carried over from the file being replaced.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    bookmarks.SaveToFile(path, kKey, path);
    EXPECT_EQ(QFile::permissions(path) & others, QFile::ReadGroup);
}

TEST(DatabaseFile, FailedSaveThrowsAndLeavesOldFile)
{
    const QString path = PathIn("keep.dat");
    TMyBookmark small;
    Fill(small, 1);
    small.SaveToFile(path, kKey, path);
    const QByteArray before = ReadAll(path);

    // A file-size limit makes the write fail part way, even for root.
    TMyBookmark large;
    Fill(large, 2000);
    bool threw = false;
    try {
        // 65,536 bytes are far too few for 2000 records, whose notes alone come to 400,000
        // characters. The limit ends with the try block, before the handler runs, so the checks
        // there and below are free of it.
        const lhtest::FileSizeLimit limit(64 * 1024);
        large.SaveToFile(path, kKey, path);
    } catch (const TStoreError& error) {
        threw = true;
        EXPECT_TRUE(error.Message().contains("keep.dat"));
        // The system's reason, as for a full disk, not "Unknown error".
        EXPECT_TRUE(error.Message().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.what();
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadAll(path), before);
    // Hidden files are listed too, so that a leftover whose name starts with keep.dat is found
    // even if it is marked hidden.
    EXPECT_EQ(QDir(lhtest::currentHome().root()).entryList({"keep.dat*"}, QDir::Files | QDir::Hidden),
              QStringList{"keep.dat"}); // no temporary left behind

    // A folder that does not exist.
    EXPECT_THROW(small.SaveToFile(PathIn("no/such/folder/x.dat"), kKey, ""), TStoreError);
}

TEST(DatabaseFile, SaveEncryptsExactlyTheDatabaseTextAcrossManyPieces)
{
    // About 2 MB of text: the save hands it to the cipher in several pieces, with records
    // crossing their ends; left-out Deleted records and multi-byte texts among them.
    TMyBookmark bookmarks;
    Fill(bookmarks, 3000);
    bookmarks.CollectionPassword = "secret";
    // Marks 5, 12, 19 and so on as deleted. Records 9 and 10, which get the special texts below,
    // are not among them and so remain in the saved text.
    for (int i = 5; i < bookmarks.Count(); i += 7)
        bookmarks.Items(i).Deleted = true;
    // The three characters take two, three and four bytes in UTF-8.
    bookmarks.Items(9).Title = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    bookmarks.Items(10).Note = "two\r\nlines";
    const QString path = PathIn("pieces.dat");
    bookmarks.SaveToFile(path, kKey, "/somewhere/pieces.dat");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray plain;
    QBuffer sink(&plain);
    sink.open(QIODevice::WriteOnly);
    TDecryption decryption(ToSystemCodePage(kKey), file.size(), &file);
    ASSERT_TRUE(decryption.Decrypt(&sink));
    // The path is part of the header text, so it has to be the one given to SaveToFile or the two
    // texts would differ.
    const QByteArray expected = bookmarks.SaveToText("/somewhere/pieces.dat");
    // Guards the point of the test: with less than four times 256 KiB, 1,048,576 bytes, the text
    // might no longer be split into several pieces.
    ASSERT_GT(expected.size(), 4 * 256 * 1024);
    // Compared as a plain condition, so that a failure prints two sizes and not megabytes of text.
    EXPECT_TRUE(plain == expected) << "sizes " << plain.size() << " and " << expected.size();
}

TEST(DatabaseFile, StreamWriterDroppedBeforeCommitLeavesThePathAsItWas)
{
    TMyBookmark one;
    Fill(one, 1);
    const QString existing = PathIn("existing.dat");
    one.SaveToFile(existing, kKey, existing);
    const QByteArray before = ReadAll(existing);
    TMyBookmark many;
    Fill(many, 2000);

    for (const QString& path : {existing, PathIn("fresh.dat")}) {
        {
            // The writer goes out of scope after the records are added, with no commit. Its
            // destructor has to drop what was written, both where a file exists and where there is
            // none.
            TDatabaseStreamWriter writer(path, ToSystemCodePage(kKey), QString(), path);
            for (int i = 0; i < many.Count(); ++i)
                writer.Add(many.Items(i));
        }
        // ReadAll gives an empty array for a missing file as well as for an empty one; the folder
        // listing after the loop tells the two apart.
        EXPECT_EQ(ReadAll(path), path == existing ? before : QByteArray());
    }
    EXPECT_EQ(QDir(lhtest::currentHome().root()).entryList({"*.dat*"}, QDir::Files | QDir::Hidden),
              QStringList{"existing.dat"}); // no new file, no temporary left behind
}

TEST(DatabaseFile, SaveFlushesTheFolderOnceTheNewFileIsInPlace)
{
    const QString path = PathIn("flushed.dat");
    TMyBookmark bookmarks;
    Fill(bookmarks, 1);
    QStringList flushed;
    QByteArray inPlace;
    // Reads the file at the moment of the flush. Before the new file is in place there is nothing
    // at this path, so a flush that came too early would record an empty array.
    SetFolderSyncObserver([&](const QString& folder) {
        flushed.append(folder);
        inPlace = ReadAll(path);
    });
    bookmarks.SaveToFile(path, kKey, path);
    // The observer refers to local variables of this test, so it has to be removed before they go.
    SetFolderSyncObserver({});
    // Exactly one flush is expected, and of the folder that holds the file.
    EXPECT_EQ(flushed, QStringList{lhtest::currentHome().root()});
    EXPECT_EQ(inPlace, ReadAll(path)) << "the folder is flushed after the rename, not before";
}

/*
 * Checks databases sealed with a password, from the bytes on disk to the state of the collection
 * after a load. FileKey decides the form: while it is set, SaveToFile seals the file, and once it
 * is reset the next save is plain again. Most tests save through one collection and reopen through
 * a fresh one, so a count or status shows what the file itself gave. Others damage the file,
 * upgrade the older password form, or try to write while a password is still awaited.
 */
#include "store/backup_path.h"
#include "store/database_key.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/password_text.h"
#include "store/recovery_file.h"
#include "store/sealed_file.h"
#include "store/store_error.h"
#include "store/unreadable_guard.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Goes into each save and load here, sealed or not. For a sealed file it is not enough: without a
// password the load ends in NeedsPassword.
const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);
// The least the derivation takes: the tests are about the file, not the cost.
const TKdfLimits kQuick{1, 8192};

QString PathIn(const QString& name)
{
    return lhtest::currentHome().root() + "/" + name;
}

QByteArray ReadAll(const QString& path)
{
    // An unreadable file comes back as empty bytes, so callers that search for missing text must
    // first make sure something was read.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // calling test. The QFile destructor flushes and closes, so the file can be loaded right after
    // the call.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TPassword Password(const char* text)
{
    return TPassword::FromUtf8(QByteArray(text));
}

// A category with a bookmark whose texts the tests look for in the file.
void FillSecrets(TMyBookmark& bookmarks, int extraBookmarks = 0)
{
    TMyBookmarkItem& category = bookmarks.Add();
    category.ID = 3;
    category.RootID = -1;
    category.Title = QStringLiteral("Privé folder");
    TMyBookmarkItem& bookmark = bookmarks.Add();
    bookmark.ID = 5;
    bookmark.RootType = 1;
    bookmark.RootID = 3;
    bookmark.Title = QStringLiteral("Bank login page");
    bookmark.URL = QStringLiteral("https://bank.example.org/login");
    bookmark.Note = QStringLiteral("account number 1234-5678");
    for (int i = 0; i < extraBookmarks; ++i) {
        TMyBookmarkItem& more = bookmarks.Add();
        // Numbering from 10 keeps clear of the IDs 3 and 5 above. The collection ends with 2 +
        // extraBookmarks records.
        more.ID = 10 + i;
        more.RootType = 1;
        more.RootID = 3;
        more.Title = QStringLiteral("Bookmark number %1 with a long title to fill the pieces").arg(i);
    }
}

QString SaveSealed(const QString& name, const char* password, int extraBookmarks = 0)
{
    TMyBookmark bookmarks;
    FillSecrets(bookmarks, extraBookmarks);
    // Must be set before the save, because a collection without FileKey is written unsealed.
    bookmarks.FileKey = TFileKey::Create(Password(password), kQuick);
    const QString path = PathIn(name);
    bookmarks.SaveToFile(path, kKey, path);
    return path;
}

// What remains of a load after its collection is gone.
struct TOpened {
    TLoadStatus status;
    int count;
    bool awaits;
};

TOpened Open(const QString& path, const char* password)
{
    // A new collection for each attempt, so nothing from an earlier load can add to the count. A
    // null password picks the overload without one, which is not the same as a wrong password.
    TMyBookmark bookmarks;
    const TLoadStatus status = password ? bookmarks.LoadFromFile(path, kKey, Password(password))
                                        : bookmarks.LoadFromFile(path, kKey);
    return {status, bookmarks.Count(), bookmarks.AwaitsPassword};
}

} // namespace

TEST(SealedDatabase, HoldsNoRecordTextAndOpensOnlyWithItsPassword)
{
    const QString path = SaveSealed(QStringLiteral("sealed.dat"), "Secret1");
    const QByteArray bytes = ReadAll(path);
    // Also proves that the file was read: on empty bytes the searches below would find nothing and
    // pass.
    ASSERT_TRUE(bytes.startsWith("TWLH-PW\n"));
    for (const QString& text : {QStringLiteral("Privé"), QStringLiteral("Bank login"), QStringLiteral("bank.example.org"),
                                QStringLiteral("1234-5678"), QStringLiteral("Secret1")}) {
        // QString holds UTF-16, two bytes a unit, so the text is searched in that form as well as
        // in UTF-8.
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        EXPECT_FALSE(bytes.contains(text.toUtf8())) << text.toStdString();
        EXPECT_FALSE(bytes.contains(utf16)) << text.toStdString();
    }

    const TOpened none = Open(path, nullptr);
    EXPECT_EQ(none.status, TLoadStatus::NeedsPassword);
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.awaits);
    // Differs from the real password only in the case of its first letter: a sealed file is strict
    // about case.
    const TOpened wrong = Open(path, "secret1");
    EXPECT_EQ(wrong.status, TLoadStatus::BadPassword);
    EXPECT_EQ(wrong.count, 0);
    EXPECT_TRUE(wrong.awaits);

    TMyBookmark bookmarks;
    TMyBookmark::THeaderLines header;
    ASSERT_EQ(bookmarks.LoadFromFile(path, kKey, Password("Secret1"), &header), TLoadStatus::Loaded);
    EXPECT_FALSE(bookmarks.AwaitsPassword);
    ASSERT_TRUE(bookmarks.FileKey);
    EXPECT_EQ(bookmarks.FileKey->Limits(), kQuick);
    EXPECT_TRUE(bookmarks.CollectionPassword.isEmpty());
    EXPECT_EQ(header.AppFile, path);
    ASSERT_EQ(bookmarks.Count(), 2);
    EXPECT_EQ(bookmarks.Items(1).Note, QStringLiteral("account number 1234-5678"));

    // The key it opened with opens the files written with it, without the password.
    TMyBookmark again;
    // The key has to be in place before the load. The same call without it gave NeedsPassword
    // above.
    again.FileKey = bookmarks.FileKey;
    EXPECT_EQ(again.LoadFromFile(path, kKey), TLoadStatus::Loaded);
}

TEST(SealedDatabase, AnyChangedByteFailsTheWholeOpen)
{
    // One piece: every byte of the header, the tag and the text is tried.
    const QString small = SaveSealed(QStringLiteral("small.dat"), "pw");
    const QByteArray original = ReadAll(small);
    const QString damaged = PathIn(QStringLiteral("damaged.dat"));
    for (qsizetype at = 0; at < original.size(); ++at) {
        QByteArray bytes = original;
        // Flips the lowest bit of one byte. Even a change in the leading mark must give
        // BadPassword and must not let the file pass as a plain database.
        bytes[at] = char(bytes[at] ^ 0x01);
        WriteAll(damaged, bytes);
        const TOpened opened = Open(damaged, "pw");
        ASSERT_EQ(opened.status, TLoadStatus::BadPassword) << "byte " << at;
        ASSERT_EQ(opened.count, 0) << "byte " << at;
    }

    // Several pieces: a change in a later one, a lost last piece, bytes added after the end.
    const QString large = SaveSealed(QStringLiteral("large.dat"), "pw", 3000);
    const QByteArray whole = ReadAll(large);
    // A piece takes 17 bytes more in the file than the text it holds, so piece starts are counted
    // with this length.
    const qsizetype piece = TSealHeader::kDefaultPiece + 17;
    // Two whole pieces and something after them are needed; otherwise the cut below would remove
    // nothing.
    ASSERT_GT(whole.size(), TSealHeader::kLength + 2 * piece);
    QByteArray laterPiece = whole;
    // Byte 100 of the second piece, so the first piece is intact and the load must still give no
    // records from it.
    laterPiece[TSealHeader::kLength + piece + 100] = char(laterPiece[TSealHeader::kLength + piece + 100] ^ 1);
    QByteArray lastByte = whole;
    lastByte[lastByte.size() - 1] = char(lastByte[lastByte.size() - 1] ^ 1);
    // The cut after two pieces falls exactly on a boundary. Each piece left is whole, so the
    // reader has to notice that the end itself is missing.
    const QByteArray cases[] = {
        laterPiece,
        lastByte,
        whole.left(TSealHeader::kLength + 2 * piece),
        whole.left(whole.size() - 1),
        whole + QByteArray(1, '\0'),
    };
    for (const QByteArray& bytes : cases) {
        WriteAll(damaged, bytes);
        const TOpened opened = Open(damaged, "pw");
        EXPECT_EQ(opened.status, TLoadStatus::BadPassword) << bytes.size();
        EXPECT_EQ(opened.count, 0) << bytes.size();
    }
    // The undamaged file still opens: 3000 added bookmarks, the category and the first bookmark.
    EXPECT_EQ(Open(large, "pw").count, 3002);
}

TEST(SealedDatabase, PasswordSetChangedAndRemoved)
{
    const QString path = PathIn(QStringLiteral("db.dat"));
    TMyBookmark bookmarks;
    FillSecrets(bookmarks);
    bookmarks.SaveToFile(path, kKey, path);
    EXPECT_FALSE(IsSealedFile(path));

    bookmarks.FileKey = TFileKey::Create(Password("first"), kQuick);
    bookmarks.SaveToFile(path, kKey, path);
    EXPECT_EQ(Open(path, "first").status, TLoadStatus::Loaded);

    EXPECT_TRUE(bookmarks.FileKey->IsOpenedBy(Password("first")));
    EXPECT_FALSE(bookmarks.FileKey->IsOpenedBy(Password("First")));
    // A new password means a new key, and the file follows only at the next save. After that the
    // old password no longer opens it.
    bookmarks.FileKey = TFileKey::Create(Password("second"), kQuick);
    bookmarks.SaveToFile(path, kKey, path);
    EXPECT_EQ(Open(path, "first").status, TLoadStatus::BadPassword);
    EXPECT_EQ(Open(path, "second").count, 2);

    bookmarks.FileKey.reset();
    bookmarks.SaveToFile(path, kKey, path);
    EXPECT_FALSE(IsSealedFile(path));
    const TOpened plain = Open(path, nullptr);
    EXPECT_EQ(plain.status, TLoadStatus::Loaded);
    EXPECT_EQ(plain.count, 2);
}

TEST(SealedDatabase, OlderFormIsSealedWithItsPasswordAtTheNextSaveAndSoIsItsBackup)
{
    const QString path = PathIn(QStringLiteral("older.dat"));
    {
        TMyBookmark older;
        FillSecrets(older);
        // With this text and no FileKey, the older form is written. It loads with the database key
        // alone and hands the text back, so comparing it with what the user types is left to the
        // caller.
        older.CollectionPassword = QStringLiteral("Secret1");
        older.SaveToFile(path, kKey, path);
    }
    TMyBookmark bookmarks;
    ASSERT_EQ(bookmarks.LoadFromFile(path, kKey), TLoadStatus::Loaded);
    EXPECT_EQ(bookmarks.CollectionPassword, QStringLiteral("Secret1"));
    // The older comparison ignores case. Once the file is sealed, the exact text is needed.
    EXPECT_TRUE(SamePasswordText(QStringLiteral("sECRET1"), bookmarks.CollectionPassword));

    // The first call turns the text into a FileKey, clears it and marks the collection changed.
    // The second finds no text left and returns false.
    ASSERT_TRUE(UpgradeOlderPassword(bookmarks, kQuick));
    EXPECT_FALSE(UpgradeOlderPassword(bookmarks, kQuick));
    EXPECT_TRUE(bookmarks.Changed);
    EXPECT_TRUE(bookmarks.CollectionPassword.isEmpty());
    TUnreadableGuard guard;
    // The file on disk is still in the older form here. A backup that merely copied it would open
    // without a password, so the loop expects the backup to be sealed too.
    ASSERT_TRUE(SaveChangedCollection(bookmarks, path, kKey, true, guard));

    for (const QString& file : {path, BackupPath(path)}) {
        EXPECT_TRUE(IsSealedFile(file)) << file.toStdString();
        EXPECT_FALSE(ReadAll(file).contains("Secret1"));
        const TOpened opened = Open(file, "Secret1");
        EXPECT_EQ(opened.status, TLoadStatus::Loaded) << file.toStdString();
        EXPECT_EQ(opened.count, 2);
    }
    // The recovery file is sealed the same way.
    const QString recovery = WriteRecoveryFile(bookmarks, path, kKey);
    EXPECT_TRUE(IsSealedFile(recovery));
    EXPECT_EQ(Open(recovery, "Secret1").count, 2);
}

TEST(SealedDatabase, NothingIsWrittenWhileThePasswordIsAwaited)
{
    const QString path = SaveSealed(QStringLiteral("locked.dat"), "pw");
    const QByteArray before = ReadAll(path);
    TMyBookmark bookmarks;
    ASSERT_EQ(bookmarks.LoadFromFile(path, kKey), TLoadStatus::NeedsPassword);
    // Without this the save would be skipped as unchanged, and the test would not show that the
    // awaited password stops it.
    bookmarks.Changed = true;

    TUnreadableGuard guard;
    // SaveChangedCollection refuses by returning false, while the two direct writers throw. An
    // empty collection written here would replace the user's records.
    EXPECT_FALSE(SaveChangedCollection(bookmarks, path, kKey, true, guard));
    EXPECT_THROW(bookmarks.SaveToFile(path, kKey, path), TStoreError);
    EXPECT_THROW(WriteRecoveryFile(bookmarks, path, kKey), TStoreError);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(QFile::exists(BackupPath(path)));
    EXPECT_FALSE(QFile::exists(RecoveryPathBeside(path)));
    EXPECT_FALSE(QFile::exists(RecoveryPathInStateFolder(path)));
}

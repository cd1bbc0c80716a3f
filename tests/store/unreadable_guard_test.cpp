/*
 * Checks that saving never costs the user a file that could not be read, and that ordinary saves
 * write and back up as they should. A TUnreadableGuard is armed with the path of the unreadable
 * file; the first write to that path copies the file aside and disarms it. SaveChangedCollection
 * takes the guard along, so a copy that fails stops the save before the original is touched. The
 * tests work on real files in an isolated home and compare bytes.
 */
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/unreadable_guard.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString Key = QStringLiteral("AmberQuillOrchardSet");

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // WriteOnly alone truncates, so the file ends up holding exactly these bytes.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addCategory(TMyBookmark& bookmarks, int id, const QString& title)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    // RootType 0 makes this a record that CategoryCount counts.
    item.RootType = 0;
    item.RootID = -1;
    item.Title = title;
    item.vsStyle = QStringLiteral("000");
}

QString homeFile(const QString& name)
{
    return QDir(lhtest::currentHome().appHome()).filePath(name);
}

} // namespace

TEST(UnreadableGuard, KeepsTheOriginalOnceUnderAFreeName)
{
    const QString db = homeFile(QStringLiteral("default.dat"));
    writeBytes(db, "not a database");
    // Takes the first name the guard would use, so the copy has to move on to ".unreadable.1" and
    // leave this one as it is.
    writeBytes(db + ".unreadable", "an older keep");

    TUnreadableGuard guard;
    EXPECT_TRUE(guard.KeepBeforeWrite(db).isEmpty()) << "nothing is kept while unarmed";

    guard.MarkUnreadable(db);
    // The guard compares paths: a write to another file needs no copy and must not use up the
    // protection.
    EXPECT_TRUE(guard.KeepBeforeWrite(homeFile(QStringLiteral("other.dat"))).isEmpty());
    EXPECT_TRUE(guard.IsArmed()) << "a write elsewhere leaves the guard armed";

    const QString kept = guard.KeepBeforeWrite(db);
    EXPECT_EQ(kept, db + ".unreadable.1");
    EXPECT_EQ(readBytes(kept), QByteArray("not a database"));
    EXPECT_EQ(readBytes(db + ".unreadable"), QByteArray("an older keep"));
    EXPECT_FALSE(guard.IsArmed());
    EXPECT_TRUE(guard.KeepBeforeWrite(db).isEmpty()) << "kept once, not at every save";
}

TEST(UnreadableGuard, ACopyThatCannotBeMadeStopsTheWrite)
{
    const QString folder = homeFile(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = folder + "/default.dat";
    writeBytes(db, "not a database");
    // Without write permission on the folder no new file can be created in it, although
    // default.dat itself could still be overwritten. That makes the copy fail while the original
    // stays exposed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some users, such as root, are not bound by folder permissions. If the probe can be created,
    // the copy would succeed too and the test would prove nothing.
    if (QFile(folder + "/probe").open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";

    TMyBookmark bookmarks;
    addCategory(bookmarks, 3, QStringLiteral("new"));
    bookmarks.Changed = true;
    TUnreadableGuard guard;
    guard.MarkUnreadable(db);
    // The backup is switched off, so a failing ".bak" cannot be the cause of the exception.
    EXPECT_THROW(SaveChangedCollection(bookmarks, db, Key, false, guard), std::runtime_error);
    EXPECT_EQ(readBytes(db), QByteArray("not a database"));
    // Still marked as changed, so a later save tries again instead of being skipped.
    EXPECT_TRUE(bookmarks.Changed);
    // Files in the folder cannot be deleted until the owner may write to it again.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(DatabaseSave, BackupPathReplacesOnlyTheFileExtension)
{
    // Only the last dot of the file name counts. A dot in a folder name is left alone,
    // "links.v2.dat" loses just ".dat", and a name without an extension gains ".bak".
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"/data/default.dat", "/data/default.bak"},
        {"/data/my.dat.files/links.dat", "/data/my.dat.files/links.bak"},
        {"/data/links.v2.dat", "/data/links.v2.bak"},
        {"/data/links", "/data/links.bak"},
        {"relative.dat", "relative.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.backup)) << c.path;
}

TEST(DatabaseSave, WritesOnlyAChangedCollectionAndKeepsTheBackup)
{
    const QString db = homeFile(QStringLiteral("links.dat"));
    TUnreadableGuard guard;
    TMyBookmark first;
    addCategory(first, 3, QStringLiteral("first"));
    EXPECT_FALSE(SaveChangedCollection(first, db, Key, true, guard));
    EXPECT_FALSE(QFile::exists(db)) << "an unchanged collection is not written";

    first.Changed = true;
    EXPECT_TRUE(SaveChangedCollection(first, db, Key, true, guard));
    EXPECT_FALSE(first.Changed);
    // Must be read before the second save, which replaces the file.
    const QByteArray firstBytes = readBytes(db);

    addCategory(first, 5, QStringLiteral("second"));
    first.Changed = true;
    ASSERT_TRUE(SaveChangedCollection(first, db, Key, true, guard));
    // The backup holds the state before the latest save: one category there, two in the database.
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("links.bak"))), firstBytes);

    TMyBookmark reread;
    ASSERT_EQ(reread.LoadFromFile(db, Key), TLoadStatus::Loaded);
    EXPECT_EQ(reread.CategoryCount(), 2);
}

TEST(DatabaseSave, AnUnreadableFileSurvivesTheFirstSave)
{
    // A database written with another key does not decrypt: what loads is empty, and the
    // first save must not leave the user without the original.
    const QString db = homeFile(QStringLiteral("default.dat"));
    TMyBookmark foreign;
    addCategory(foreign, 3, QStringLiteral("precious"));
    // Written directly with the other key, without going through a guard.
    foreign.SaveToFile(db, QStringLiteral("another key"), db);
    const QByteArray original = readBytes(db);

    TMyBookmark loaded;
    const TLoadStatus status = loaded.LoadFromFile(db, Key);
    // Any status but Loaded will do, since what matters is only that the content was not read.
    ASSERT_NE(status, TLoadStatus::Loaded);
    TUnreadableGuard guard;
    // The load does not arm the guard; whoever sees the failed status has to do it before the
    // first save.
    guard.MarkUnreadable(db);

    addCategory(loaded, 5, QStringLiteral("typed after the failed load"));
    loaded.Changed = true;
    ASSERT_TRUE(SaveChangedCollection(loaded, db, Key, true, guard));
    EXPECT_EQ(readBytes(db + ".unreadable"), original);
    TMyBookmark rescued;
    // The copy is still a working database for whoever has the right key.
    EXPECT_EQ(rescued.LoadFromFile(db + ".unreadable", QStringLiteral("another key")), TLoadStatus::Loaded);
    EXPECT_EQ(rescued.Items(0).Title, QStringLiteral("precious"));
}

/*
 * Tests the path rules used when choosing a database and the clearing of a database file while a
 * collection is loaded. Files with a known number of categories are saved first, then
 * ClearDatabaseFile gets the loaded collection, its own path and the path to clear. Whether those
 * two paths mean the same file decides if the collection in memory is emptied as well. The files
 * are then loaded into fresh collections, so the checks see what is on disk.
 */
#include "store/database_save.h"
#include "store/database_switch.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"
#include "support/database_fixture.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString Key = QStringLiteral("AmberQuillOrchardSet");

QString homeFile(const QString& name)
{
    return QDir(lhtest::currentHome().appHome()).filePath(name);
}

void saveWith(const QString& path, const QString& password, int categories)
{
    lhtest::SaveCategoryDatabase(path, categories, password);
}

// A failed load is recorded but does not stop the test; the count of the fresh collection is still
// returned.
int categoriesIn(const QString& path)
{
    TMyBookmark bookmarks;
    EXPECT_EQ(bookmarks.LoadFromFile(path, Key), TLoadStatus::Loaded) << path.toStdString();
    return bookmarks.CategoryCount();
}

} // namespace

TEST(DatabaseSwitch, PathRules)
{
    const QString db = homeFile(QStringLiteral("links.dat"));
    // Neither the file nor "sub" exists yet, so this comparison has to work on the path text
    // alone.
    EXPECT_TRUE(SameDatabaseFile(db, homeFile(QStringLiteral("./sub/../links.dat"))));
    EXPECT_FALSE(SameDatabaseFile(db, homeFile(QStringLiteral("Links.dat"))));
    EXPECT_FALSE(SameDatabaseFile(db, QStringLiteral("  ")));

    // The link is made before its target; saving the database next gives it something to resolve
    // to.
    ASSERT_TRUE(QFile::link(db, homeFile(QStringLiteral("alias.dat"))));
    saveWith(db, {}, 0);
    EXPECT_TRUE(SameDatabaseFile(db, homeFile(QStringLiteral("alias.dat"))));

    const struct {
        const char* chosen;
        const char* result;
    } names[] = {
        {"/data/new", "/data/new.dat"},
        {"/data/new.db", "/data/new.db"},
        {"/data.old/new", "/data.old/new.dat"}, // a dot in a folder is not an extension
        {"/data/.hidden", "/data/.hidden.dat"},
    };
    for (const auto& n : names)
        EXPECT_EQ(WithDatabaseExtension(QString::fromLatin1(n.chosen)), QString::fromLatin1(n.result));
}

TEST(DatabaseSwitch, DescriptionNamesTheFileItsSizeAndDate)
{
    const QString db = homeFile(QStringLiteral("links.dat"));
    saveWith(db, {}, 2);
    const QString text = DatabaseDescription(db);
    EXPECT_TRUE(text.startsWith(QStringLiteral("links.dat "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" bytes "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
}

TEST(DatabaseSwitch, ClearingAnotherFileLeavesTheCurrentCollectionAlone)
{
    const QString current = homeFile(QStringLiteral("current.dat"));
    const QString other = homeFile(QStringLiteral("other.dat"));
    saveWith(current, {}, 2);
    saveWith(other, QStringLiteral("Secret"), 3);

    TMyBookmark bookmarks;
    ASSERT_EQ(bookmarks.LoadFromFile(current, Key), TLoadStatus::Loaded);
    bookmarks.Changed = true; // unsaved work must survive
    // False means the cleared file was not the current one, so the caller's collection still
    // stands, unsaved changes included.
    EXPECT_FALSE(ClearDatabaseFile(bookmarks, current, other, Key));
    EXPECT_EQ(bookmarks.CategoryCount(), 2);
    EXPECT_TRUE(bookmarks.Changed);
    EXPECT_EQ(categoriesIn(other), 0);
    TMyBookmark cleared;
    // The status can be ignored: categoriesIn has just loaded this file with the same key.
    cleared.LoadFromFile(other, Key);
    EXPECT_TRUE(cleared.CollectionPassword.isEmpty());
    EXPECT_EQ(categoriesIn(current), 2);
}

TEST(DatabaseSwitch, ClearingTheCurrentFileEmptiesTheCollectionToo)
{
    const QString current = homeFile(QStringLiteral("current.dat"));
    saveWith(current, QStringLiteral("Secret"), 2);
    TMyBookmark bookmarks;
    ASSERT_EQ(bookmarks.LoadFromFile(current, Key), TLoadStatus::Loaded);
    bookmarks.Changed = true;

    // The extra "/./" makes the two paths differ as text, so a plain string comparison would miss
    // that this is the current file.
    EXPECT_TRUE(ClearDatabaseFile(bookmarks, current, QStringLiteral("%1/./current.dat").arg(QFileInfo(current).path()), Key));
    EXPECT_EQ(bookmarks.Count(), 0);
    EXPECT_TRUE(bookmarks.CollectionPassword.isEmpty());
    EXPECT_FALSE(bookmarks.Changed) << "the collection is what the file holds";
    EXPECT_EQ(categoriesIn(current), 0);
    EXPECT_EQ(categoriesIn(BackupPath(current)), 2) << "the old content is kept as the backup";
}

TEST(DatabaseSwitch, ClearingAnUnwritablePathThrowsAndChangesNothing)
{
    const QString current = homeFile(QStringLiteral("current.dat"));
    saveWith(current, {}, 2);
    TMyBookmark bookmarks;
    ASSERT_EQ(bookmarks.LoadFromFile(current, Key), TLoadStatus::Loaded);
    const QString missingFolder = homeFile(QStringLiteral("no/such/folder/x.dat"));
    EXPECT_THROW(ClearDatabaseFile(bookmarks, current, missingFolder, Key), TStoreError);
    // The failed clear must come before any change to the collection, or be undone.
    EXPECT_EQ(bookmarks.CategoryCount(), 2);
    EXPECT_EQ(categoriesIn(current), 2);
}

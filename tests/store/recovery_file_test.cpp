/*
 * Checks where a recovery file is written and how it is found again: beside the database when that
 * folder takes it, otherwise in the user's state folder. The first test depends on its order,
 * since the search must find nothing at first, then the fallback, then the file beside the
 * database. The second leaves neither place writable.
 */
#include "store/recovery_file.h"

#include "platform/app_paths.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString Key = QStringLiteral("AmberQuillOrchardSet");

} // namespace

TEST(RecoveryFile, OnlyTheDatabaseItWasWrittenForFindsItInTheStateFolder)
{
    const QString home = lhtest::currentHome().appHome() + '/';
    TMyBookmark bookmarks;
    bookmarks.Add().Title = QStringLiteral("kept");

    EXPECT_EQ(RecoveryPathBeside(home + "links.dat"), home + "links.recovered.dat");
    EXPECT_EQ(FindRecoveryFile(home + "links.dat", Key), QString());

    // A folder that cannot take it: the state folder does, and the name it gets there is
    // shared by every database called links.dat.
    const QString gone = home + "gone/links.dat";
    const QString kept = WriteRecoveryFile(bookmarks, gone, Key);
    EXPECT_EQ(kept, UserStateFolder() + "links.recovered.dat");
    EXPECT_EQ(FindRecoveryFile(gone, Key), kept);
    // This database would share the fallback name, yet it gets no file, so the match has to rest
    // on more than the name.
    EXPECT_EQ(FindRecoveryFile(home + "other/links.dat", Key), QString());

    // Beside the database it wins.
    EXPECT_EQ(WriteRecoveryFile(bookmarks, home + "links.dat", Key), home + "links.recovered.dat");
    EXPECT_EQ(FindRecoveryFile(home + "links.dat", Key), home + "links.recovered.dat");
}

TEST(RecoveryFile, NoPlaceToWriteIsAnErrorNamingBoth)
{
    // Nothing can be created under /proc, so the state folder fails as surely as the database's
    // own.
    qputenv("XDG_STATE_HOME", "/proc/no-such-place");
    try {
        WriteRecoveryFile(TMyBookmark(), QStringLiteral("/proc/links.dat"), Key);
        ADD_FAILURE() << "no place can take it";
    } catch (const TStoreError& error) {
        EXPECT_TRUE(error.Message().contains("/proc/links.recovered.dat")) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("/proc/no-such-place")) << error.Message().toStdString();
    }
}

/*
 * Checks which database file ChooseDatabaseFile settles on, given a named path, a default path and
 * a key. Each row of the table prepares the two files in the home folder, lets the choice run, and
 * then compares path and outcome and loads the chosen file to count its categories. The second
 * test covers folders where nothing can be written, first for both paths and then for the named
 * one only.
 */
#include "store/database_choice.h"

#include "store/my_bookmark.h"
#include "support/database_fixture.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Chosen files are read back with this key, so those prepared by the fixture and those made by the
// choice both have to open with it.
const QString Key = QStringLiteral("AmberQuillOrchardSet");
using TOutcome = TDatabaseChoice::TOutcome;

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// -1 when the file does not load cleanly.
int categoriesIn(const QString& path)
{
    TMyBookmark bookmarks;
    return bookmarks.LoadFromFile(path, Key) == TLoadStatus::Loaded ? bookmarks.CategoryCount() : -1;
}

} // namespace

TEST(DatabaseChoice, OpensTheNamedFileOrMakesItAndFallsBackOnlyWhenItCannotBeMade)
{
    const QString home = lhtest::currentHome().appHome() + '/';
    QFile notAFolder(home + "notafolder");
    // Leaves a plain file under this name. A path below it cannot be created by any user, root
    // included, so that row needs no permissions.
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    const struct {
        const char* what;
        QString named;
        int namedHolds;   // categories written there first; -1: no file, -2: a 0-byte file
        int defaultHolds; // the same for default.dat
        QString chosen;
        TOutcome outcome;
        int chosenHolds;  // after the choice
    } cases[] = {
        {"existing named", "mine.dat", 2, 1, "mine.dat", TOutcome::Existing, 2},
        {"missing named in a writable folder", "new.dat", -1, 3, "new.dat", TOutcome::MadeNamed, 0},
        {"first start", "default.dat", -1, -1, "default.dat", TOutcome::MadeNamed, 0},
        {"0-byte leftover", "default.dat", -2, -2, "default.dat", TOutcome::Existing, 0},
        {"folder missing", "gone/x.dat", -1, 3, "default.dat", TOutcome::FellBack, 3},
        {"folder is a file", "notafolder/x.dat", -1, -1, "default.dat", TOutcome::FellBack, 0},
        {"nothing named", "", -1, 2, "default.dat", TOutcome::FellBack, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(home + "default.dat");
        // An empty name has to stay empty; with home put in front it would name the folder itself.
        const QString named = c.named.isEmpty() ? QString() : home + c.named;
        const auto prepare = [](const QString& path, int holds) {
            QFile::remove(path);
            if (holds >= 0)
                lhtest::SaveCategoryDatabase(path, holds);
            // Opening for writing creates the file, and the temporary QFile closes it at the end
            // of the statement, which leaves 0 bytes.
            if (holds == -2)
                QFile(path).open(QIODevice::WriteOnly);
        };
        if (!named.isEmpty())
            prepare(named, c.namedHolds);
        // Runs after the named file is prepared and replaces it if both are default.dat, so such
        // rows carry the same number in both columns.
        prepare(home + "default.dat", c.defaultHolds);
        // Kept as bytes, because a file written again with the same number of categories would
        // look unchanged to categoriesIn.
        const QByteArray defaultBefore = readBytes(home + "default.dat");

        const TDatabaseChoice choice = ChooseDatabaseFile(named, home + "default.dat", Key);
        EXPECT_EQ(choice.path, home + c.chosen);
        EXPECT_EQ(choice.outcome, c.outcome);
        // Since categoriesIn gives -1 for a file that does not load, this also shows that a newly
        // made file opens with the key.
        EXPECT_EQ(categoriesIn(choice.path), c.chosenHolds);
        EXPECT_GT(QFileInfo(choice.path).size(), 0) << "never a 0-byte database";
        if (choice.path != home + "default.dat" && c.defaultHolds == -1) {
            EXPECT_FALSE(QFile::exists(home + "default.dat"));
        }
        if (c.defaultHolds > 0) {
            EXPECT_EQ(readBytes(home + "default.dat"), defaultBefore) << "a file with content is never written";
        }
    }
}

TEST(DatabaseChoice, WhereNoFileCanBeMadeTheDefaultPathStaysAndTheReasonIsGiven)
{
    const QString home = lhtest::currentHome().appHome() + '/';
    TDatabaseChoice choice = ChooseDatabaseFile(home + "gone/x.dat", home + "gone/default.dat", Key);
    EXPECT_EQ(choice.outcome, TOutcome::NoneWritten);
    EXPECT_EQ(choice.path, home + "gone/default.dat");
    EXPECT_FALSE(choice.reason.isEmpty());

    // Permission bits do not hold root back, so the part below would find the folder writable. The
    // skip ends the test here, after the checks above have run.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(QDir().mkdir(home + "locked"));
    QFile::setPermissions(home + "locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    choice = ChooseDatabaseFile(home + "locked/x.dat", home + "default.dat", Key);
    EXPECT_EQ(choice.outcome, TOutcome::FellBack);
    EXPECT_FALSE(QFile::exists(home + "locked/x.dat"));
    // Gives the owner write access again, so that the folder is not left read-only after the test.
    QFile::setPermissions(home + "locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

/*
 * Starts the program on databases protected by a password and checks what is in memory and on disk
 * at each stage. The fixture writes the sealed file directly through the store classes, and
 * answerPrompt() arms a reply before the step that raises the prompt. A wrong password must leave
 * the files untouched, a right one allows the password to be changed and removed, and a file with
 * a password in the older form becomes sealed at its next save. The last two tests read the result
 * back with a separate collection, so those checks rest on the file and not on the running window.
 */
#include "shell_fixture.h"

#include "dialogs/frm_password.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/notice_center.h"
#include "settings/my_strings.h"
#include "store/database_save.h"
#include "store/database_key.h"
#include "store/my_bookmark.h"
#include "store/password_text.h"
#include "store/recovery_file.h"
#include "store/sealed_file.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <csignal>

using lhtest::ShellTest;

namespace {

// The tests write and reread files with the same key the program uses, so each side can open what
// the other saved.
const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);

class SealedWindowTest : public ShellTest {
protected:
    // default.dat: category 3 with one bookmark, sealed with "Secret1".
    QString saveSealedDatabase()
    {
        TMyBookmark bookmarks;
        TMyBookmarkItem& category = bookmarks.Add();
        category.ID = 3;
        category.RootID = -1;
        category.Title = QStringLiteral("Vault");
        category.vsStyle = QStringLiteral("000");
        TMyBookmarkItem& bookmark = bookmarks.Add();
        bookmark.ID = 5;
        bookmark.RootType = 1;
        bookmark.RootID = 3;
        bookmark.Title = QStringLiteral("Hidden page");
        bookmark.vsStyle = QStringLiteral("000");
        // The file key is what makes SaveToFile write the sealed form; a collection password alone
        // gives the older form, as the last test shows.
        bookmarks.FileKey = TFileKey::Create(TPassword::FromUtf8("Secret1"), {1, 8192});
        const QString path = homeFile(QStringLiteral("default.dat"));
        bookmarks.SaveToFile(path, kKey, path);
        return path;
    }

    // Types the text into the next password prompt and confirms it; then runs `then`.
    static void answerPrompt(const QString& text, std::function<void()> then = {})
    {
        whenModal<TfrmPassword>([text, then](TfrmPassword& prompt) {
            // Runs before the click, because the click may bring up the next prompt before it
            // returns, and the answer to that one must be armed by then.
            if (then)
                then();
            prompt.cPass1->setText(text);
            // When a second field is shown it gets the same text, so that the two agree.
            if (prompt.cPass2->isVisible())
                prompt.cPass2->setText(text);
            prompt.cmdOk->click();
        });
    }

    static QString lastNotice(TfrmMain* form) { return form->Notices()->Notices().last().text; }

    // A run that does not end by itself is stopped after `ms` with code 99, so a hang shows up as
    // a wrong result. The guard goes away with the function and cannot end a later loop.
    int runUntilItEnds(int ms = 5000)
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(ms);
        return app->Exec();
    }
};

} // namespace

TEST_F(SealedWindowTest, NothingIsWrittenWhileTheSealedDatabaseWaitsForItsPassword)
{
    const QString path = saveSealedDatabase();
    const QByteArray sealed = readFile(QStringLiteral("default.dat"));
    // Saving on exit is switched on, so the end of the run is a moment at which a write would be
    // due. The exit question is off, so nothing holds the program up.
    writeFile(QStringLiteral("linkhoard.ini"),
              "[global parameters]\r\nAutoSave=1\r\nIntAutoSave=1\r\nAlwaysSaveOnExit=1\r\nConfirmExit=0\r\n");
    bool asked = false;
    // Differs from the real password only in the case of its first letter: a sealed file takes the
    // exact spelling.
    answerPrompt(QStringLiteral("secret1"), [&asked] { asked = true; });
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pumpUntil([&asked] { return asked; }));
    // `asked` turns true before the text is typed, so the verdict on the password needs a wait of
    // its own.
    ASSERT_TRUE(pumpUntil([form] { return lastNotice(form) == QStringLiteral("The password is wrong"); }));
    EXPECT_EQ(form->Collection()->Count(), 0);
    EXPECT_TRUE(form->Collection()->AwaitsPassword);
    EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), 0);

    // Whatever marks it changed, no save, no backup and no recovery file replaces the file.
    form->Collection()->Changed = true;
    // True here does not mean that anything was written; the comparison of the file's bytes below
    // settles that.
    EXPECT_TRUE(form->SaveDatabase());
    // Raised from a queued call so that the event loop is already running when the signal arrives.
    // A proper end then returns 0, not the guard's 99.
    QTimer::singleShot(0, form, [] { ::raise(SIGTERM); });
    EXPECT_EQ(runUntilItEnds(), 0);
    EXPECT_EQ(readFile(QStringLiteral("default.dat")), sealed);
    EXPECT_FALSE(QFile::exists(BackupPath(path)));
    EXPECT_FALSE(QFile::exists(RecoveryPathBeside(path)));
    EXPECT_FALSE(QFile::exists(RecoveryPathInStateFolder(path)));
}

TEST_F(SealedWindowTest, TheRightPasswordOpensAndThePasswordIsChangedAndRemovedWithTheCurrentOne)
{
    const QString path = saveSealedDatabase();
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nAutoSave=0\r\nCreateBakup=0\r\n");
    answerPrompt(QStringLiteral("Secret1"));
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pumpUntil([form] { return form->Collection()->Count() == 2; }));
    EXPECT_FALSE(form->Collection()->AwaitsPassword);
    // Two records are loaded, but the tree lists categories only, hence one row.
    EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), 1);

    // A wrong current password changes nothing.
    answerPrompt(QStringLiteral("not it"));
    // The prompt is opened and answered inside trigger(), so the notice can be read as soon as it
    // returns.
    command("mnuSetpassword")->trigger();
    EXPECT_EQ(lastNotice(form), QStringLiteral("The password is wrong"));
    EXPECT_FALSE(form->Collection()->Changed);

    // The first prompt takes the current password, the second the new one. The second answer is
    // armed from within the first; armed together, both would react to the first prompt.
    answerPrompt(QStringLiteral("Secret1"), [] { answerPrompt(QStringLiteral("Second one")); });
    command("mnuSetpassword")->trigger();
    ASSERT_TRUE(pumpUntil([form] { return form->Collection()->Changed; }));
    ASSERT_TRUE(form->SaveDatabase());
    TMyBookmark reread;
    // The same object is used twice: the old password must fail on the saved file before the new
    // one opens it.
    EXPECT_EQ(reread.LoadFromFile(path, kKey, TPassword::FromUtf8("Secret1")), TLoadStatus::BadPassword);
    EXPECT_EQ(reread.LoadFromFile(path, kKey, TPassword::FromUtf8("Second one")), TLoadStatus::Loaded);

    answerPrompt(QStringLiteral("Second one"));
    command("mnuRemovepassword")->trigger();
    EXPECT_EQ(lastNotice(form), StateText("The password is removed"));
    ASSERT_TRUE(form->SaveDatabase());
    EXPECT_FALSE(IsSealedFile(path));
    TMyBookmark plain;
    EXPECT_EQ(plain.LoadFromFile(path, kKey), TLoadStatus::Loaded);
    EXPECT_EQ(plain.Count(), 2);
}

TEST_F(SealedWindowTest, AnOlderFormFileIsSealedAtTheNextSaveWithANotice)
{
    const QString path = homeFile(QStringLiteral("default.dat"));
    {
        TMyBookmark older;
        older.Add().Title = QStringLiteral("Kept");
        older.CollectionPassword = QStringLiteral("Old one");
        older.SaveToFile(path, kKey, path);
    }
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nAutoSave=0\r\n");
    answerPrompt(QStringLiteral("old ONE")); // checked as the older form always was
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // The file key appears only some time after the right password is entered, so this wait gets 5
    // seconds instead of the usual 2.
    ASSERT_TRUE(pumpUntil([form] { return form->Collection()->FileKey != nullptr; }, 5000));
    EXPECT_TRUE(form->Collection()->Changed);
    EXPECT_TRUE(Options().EnteredPassword.isEmpty());

    ASSERT_TRUE(form->SaveDatabase());
    EXPECT_EQ(lastNotice(form), QStringLiteral("The database file is now encrypted with the password"));
    EXPECT_TRUE(IsSealedFile(path));
    EXPECT_TRUE(IsSealedFile(BackupPath(path))) << "the backup of the older file is sealed too";
    TMyBookmark reread;
    // The seal takes the password as it was stored, "Old one", and not as it was typed at the
    // prompt.
    EXPECT_EQ(reread.LoadFromFile(path, kKey, TPassword::FromUtf8("Old one")), TLoadStatus::Loaded);

    // Marked as changed again so that there is something to save; the second save must not repeat
    // the notice, so the count over the whole list stays at 1.
    form->Collection()->Changed = true;
    ASSERT_TRUE(form->SaveDatabase());
    int said = 0;
    for (const auto& notice : form->Notices()->Notices())
        said += notice.text == QStringLiteral("The database file is now encrypted with the password");
    EXPECT_EQ(said, 1);
}

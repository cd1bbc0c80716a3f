/*
 * Runs the database commands of a real main window against files in the test's home folder:
 * passwords, saving by hand, by timer and on exit, and the Source file dialog with its switch,
 * clear and create. Each test calls startWith to write default.dat and open the window on it, then
 * triggers commands and compares files, the collection in memory and the notices. A dialog's
 * answer must be queued before the command that opens it. Options().AppFile names the database in
 * use, so it tells whether a switch took place.
 */
#include "shell/shell_fixture.h"

#include "dialogs/frm_password.h"
#include "dialogs/frm_source.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/database_commands.h"
#include "store/database_lock.h"
#include "store/my_bookmark.h"
#include "support/database_fixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

void saveDatabase(const QString& path, int categories, const QString& password = {})
{
    lhtest::SaveCategoryDatabase(path, categories, password);
}

class DatabaseCommandsTest : public lhtest::ShellTest {
protected:
    // The default database with the given number of categories, and the window on it.
    TfrmMain* startWith(int categories, const QString& password = {})
    {
        // The file has to exist before start() so that the window opens on it. The result can be
        // null, which is why callers assert it before use.
        saveDatabase(homeFile(QStringLiteral("default.dat")), categories, password);
        TfrmMain* form = start();
        if (form && !form->findChild<TDatabaseCommands*>())
            new TDatabaseCommands(*form); // until the window makes its own
        return form;
    }

    // Runs Source file; the answer works on the dialog and closes it.
    void sourceFile(std::function<void(TfrmSource&)> answer)
    {
        // The answer is queued first because the dialog opens inside trigger(). Callers capture
        // locals by reference and read them as soon as this method returns, by which time the
        // dialog is closed.
        whenModal<TfrmSource>(std::move(answer));
        command("mnuSourcefile")->trigger();
    }

    // Counts top-level rows only, since rowCount() without a parent does not descend into child
    // categories.
    static int treeRows(TfrmMain* form) { return form->pnRoot->cRoots->model()->rowCount(); }
    QString lastNotice(TfrmMain* form) const
    {
        // Title and text are joined so that one comparison covers both: "TW Linkhoard - Error" and
        // "The password is wrong" give "TW Linkhoard - Error: The password is wrong". With no
        // notices the result is an empty string.
        const auto& notices = form->Notices()->Notices();
        return notices.isEmpty() ? QString() : notices.last().title + QStringLiteral(": ") + notices.last().text;
    }
};

} // namespace

// The rows form a chain, each starting from the protection the previous one left: set, a wrong
// removal that changes nothing, a right removal, then a mismatched pair that leaves the database
// unprotected. Their order therefore matters.
TEST_F(DatabaseCommandsTest, SetAndRemovePassword)
{
    TfrmMain* form = startWith(2);
    ASSERT_NE(form, nullptr);
    const struct {
        const char* command;
        const char* first;
        const char* second;
        const char* notice;
        bool protectedAfter;
    } steps[] = {
        {"mnuSetpassword", "Secret", "Secret", "TW Linkhoard - Information: The password is set", true},
        {"mnuRemovepassword", "secret x", "", "TW Linkhoard - Error: The password is wrong", true},
        {"mnuRemovepassword", "Secret", "", "TW Linkhoard - Information: The password is removed", false},
        {"mnuSetpassword", "one", "two", "TW Linkhoard - Error: The passwords are mismatch", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " " + s.first);
        form->Collection()->Changed = false;
        whenModal<TfrmPassword>([&s](TfrmPassword& dialog) {
            dialog.cPass1->setText(QString::fromUtf8(s.first));
            dialog.cPass2->setText(QString::fromUtf8(s.second));
            dialog.cmdOk->click();
        });
        command(s.command)->trigger();
        EXPECT_EQ(lastNotice(form), QString::fromUtf8(s.notice));
        // Only the key derived from the password is kept, never the password itself.
        EXPECT_EQ(form->Collection()->CollectionPassword, QString());
        // A key that is present is the sign of protection, and the remove command is expected to
        // be enabled in just that state.
        EXPECT_EQ(form->Collection()->FileKey != nullptr, s.protectedAfter);
        EXPECT_TRUE(command("mnuSetpassword")->isEnabled()) << "it sets or changes the password";
        EXPECT_EQ(command("mnuRemovepassword")->isEnabled(), s.protectedAfter);
        EXPECT_EQ(treeRows(form), 2) << "the window stays unlocked";
    }
    EXPECT_EQ(Options().EnteredPassword, QString());
}

TEST_F(DatabaseCommandsTest, SaveWritesOnlyChangesAndKeepsABackup)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    Options().CreateBakup = true;
    // These bytes serve twice: the idle save must leave them in default.dat, and the real save
    // must move them to default.bak.
    const QByteArray original = readFile(QStringLiteral("default.dat"));

    // With nothing changed the user still gets the success notice, so only the file's bytes and
    // the absent backup show that no write took place.
    command("mnuSave")->trigger();
    EXPECT_EQ(lastNotice(form), QStringLiteral("TW Linkhoard - Information: Database is saved"));
    EXPECT_EQ(readFile(QStringLiteral("default.dat")), original) << "nothing changed, nothing written";
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("default.bak"))));

    // The added category takes the file from 1 to 2, while the backup keeps the state from before
    // the save.
    lhtest::AddChangedCategory(*form->Collection());
    command("mnuSave")->trigger();
    EXPECT_FALSE(form->Collection()->Changed);
    EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("default.dat"))), 2);
    EXPECT_EQ(readFile(QStringLiteral("default.bak")), original);
}

TEST_F(DatabaseCommandsTest, AFailedSaveKeepsChangedAndNamesTheFile)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    // A "folder" that is a plain file: no write can succeed there, whoever runs the test.
    writeFile(QStringLiteral("notafolder"), "x");
    // The path is redirected only after the window has opened its real database, so loading
    // succeeds and just the saves fail.
    Options().AppFile = homeFile(QStringLiteral("notafolder/links.dat"));

    // One change serves both rounds: the first failed save must leave Changed set for the autosave
    // that follows.
    lhtest::AddChangedCategory(*form->Collection());
    for (const char* trigger : {"save", "autosave"}) {
        SCOPED_TRACE(trigger);
        // Counting before each trigger lets the check below demand exactly one new notice; an
        // error followed by a success notice would give before + 2.
        const qsizetype before = form->Notices()->Notices().size();
        if (QByteArray(trigger) == "save") {
            command("mnuSave")->trigger();
        } else {
            // A single shot keeps the timer from firing again and adding a second error, which
            // would break the exact count. The 5 ms timeout is delivered while pumpUntil runs the
            // event loop.
            form->tmSave->setSingleShot(true);
            form->tmSave->start(5);
            ASSERT_TRUE(pumpUntil([form, before] { return form->Notices()->Notices().size() > before; }));
            form->tmSave->stop();
        }
        ASSERT_EQ(form->Notices()->Notices().size(), before + 1) << "an error, and no success notice";
        const TNotice& notice = form->Notices()->Notices().last();
        EXPECT_EQ(notice.title, QStringLiteral("TW Linkhoard - Error"));
        EXPECT_TRUE(notice.text.contains(Options().AppFile)) << notice.text.toStdString();
        EXPECT_TRUE(form->Collection()->Changed);
    }
}

TEST_F(DatabaseCommandsTest, AutosaveAndExitSaveFollowTheSettings)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    lhtest::AddChangedCategory(*form->Collection());
    form->tmSave->setSingleShot(true);
    form->tmSave->start(5);
    // Changed turning false is the signal that the autosave has run; the file is read only after
    // that.
    ASSERT_TRUE(pumpUntil([form] { return !form->Collection()->Changed; }));
    form->tmSave->stop();
    EXPECT_EQ(lastNotice(form), QStringLiteral("TW Linkhoard - >>: Auto save bookmarks list to hard disk"));
    EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("default.dat"))), 2);

    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "AlwaysSaveOnExit on" : "off");
        // The previous run is ended before its file is rewritten. Going back to 1 category matters
        // because the autosave above left 2, and each round has to start from the same count.
        app.reset();
        saveDatabase(homeFile(QStringLiteral("default.dat")), 1);
        form = start();
        ASSERT_NE(form, nullptr);
        // With the exit question off, close() can finish without an answer from the test.
        Options().ConfirmExit = false;
        Options().AlwaysSaveOnExit = always;
        lhtest::AddChangedCategory(*form->Collection());
        ASSERT_TRUE(form->close());
        // The added category reaches the file only with AlwaysSaveOnExit on, giving 2; with it off
        // the change is dropped and the file stays at 1.
        EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("default.dat"))), always ? 2 : 1);
    }
}

TEST_F(DatabaseCommandsTest, SourceFileSavesThenSwitchesToTheChosenFile)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    // A copy is needed, since the switch below replaces AppFile and the old path is still checked
    // afterwards.
    const QString current = Options().AppFile;
    const QString other = homeFile(QStringLiteral("other.dat"));
    saveDatabase(other, 3);
    lhtest::AddChangedCategory(*form->Collection());

    // The dialog can be inspected only inside the callback, so its values are copied out and
    // checked once the command has returned.
    QString caption, described, field;
    bool clearEnabled = false;
    sourceFile([&](TfrmSource& dialog) {
        caption = dialog.windowTitle();
        described = dialog.cDatabaseName->text();
        field = dialog.cFilename->text();
        clearEnabled = dialog.cmdClear->isEnabled();
        // The blanks around the path must be trimmed: AppFile is later compared with the bare
        // path.
        dialog.cFilename->setText(QStringLiteral("  ") + other + QStringLiteral(" "));
        dialog.cmdOk->click();
    });
    EXPECT_EQ(caption, QStringLiteral("Source file"));
    EXPECT_TRUE(described.startsWith(QStringLiteral("default.dat "))) << described.toStdString();
    EXPECT_EQ(field, current);
    EXPECT_TRUE(clearEnabled);

    // The old file going from 1 to 2 shows that the pending category was written, and the 3 rows
    // below come from the newly opened file.
    EXPECT_EQ(lhtest::CategoriesInDatabase(current), 2) << "the old collection was saved first";
    EXPECT_EQ(Options().AppFile, other);
    EXPECT_EQ(treeRows(form), 3);
    EXPECT_FALSE(form->Collection()->Changed);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TW Linkhoard 2.4.2.0 [other.dat]"));

    // Cancel switches nothing.
    sourceFile([&](TfrmSource& dialog) {
        dialog.cFilename->setText(current);
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(Options().AppFile, other);
}

TEST_F(DatabaseCommandsTest, TheOpenDatabaseIsLockedAndTheLockMovesWithASwitch)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    const QString current = Options().AppFile;
    const QString other = homeFile(QStringLiteral("other.dat"));
    saveDatabase(other, 2);
    // A second lock object plays another user of the file. It is refused with InUse as long as the
    // window holds the lock.
    TDatabaseLock companion;
    EXPECT_EQ(companion.Hold(current), TDatabaseLockState::InUse);

    // SwitchTo is called directly, without the dialog, because only its effect on the lock matters
    // here.
    ASSERT_TRUE(form->findChild<TDatabaseCommands*>()->SwitchTo(other));
    EXPECT_EQ(companion.Hold(other), TDatabaseLockState::InUse);
    // Here the companion really obtains the lock, which is possible only once the window has let
    // go of the old file.
    EXPECT_EQ(companion.Hold(current), TDatabaseLockState::Held) << "the file left is free again";
}

TEST_F(DatabaseCommandsTest, SwitchingNeverLosesOrOverwritesUnasked)
{
    TfrmMain* form = startWith(1);
    ASSERT_NE(form, nullptr);
    const QString current = Options().AppFile;

    // A file protected by a password not entered in this run: locked, with the prompt.
    const QString guarded = homeFile(QStringLiteral("guarded.dat"));
    saveDatabase(guarded, 2, QStringLiteral("Other"));
    bool prompted = false;
    // Two answers wait at once, one for the source dialog and one for the password prompt that
    // follows the switch. The prompt may come after the command has returned, hence the wait
    // below.
    whenModal<TfrmPassword>([&prompted](TfrmPassword& prompt) {
        prompted = true;
        prompt.cmdCancel->click();
    });
    sourceFile([&](TfrmSource& dialog) {
        dialog.cFilename->setText(guarded);
        dialog.cmdOk->click();
    });
    ASSERT_TRUE(pumpUntil([&prompted] { return prompted; }));
    // The file holds 2 categories, yet none is shown while it is locked, and saving is disabled as
    // well.
    EXPECT_EQ(treeRows(form), 0);
    EXPECT_FALSE(command("mnuSave")->isEnabled());
    // Starting from true means the later check for false fails if the callback never ran.
    bool clearEnabled = true;
    prompted = false;
    whenModal<TfrmPassword>([&prompted](TfrmPassword& prompt) {
        prompted = true;
        prompt.cmdCancel->click();
    });
    sourceFile([&](TfrmSource& dialog) {
        clearEnabled = dialog.cmdClear->isEnabled();
        dialog.cmdCancel->click();
    });
    EXPECT_FALSE(clearEnabled) << "no clearing while locked";
    ASSERT_TRUE(pumpUntil([&prompted] { return prompted; })) << "the prompt returns with the refresh";

    // A file that does not read: reported, and kept aside before anything is saved over it.
    const QString broken = homeFile(QStringLiteral("broken.dat"));
    writeFile(QStringLiteral("broken.dat"), QByteArray(300, '\x5a'));
    sourceFile([&](TfrmSource& dialog) {
        dialog.cFilename->setText(broken);
        dialog.cmdOk->click();
    });
    // The switch goes through even though the file cannot be read, so a later save is aimed at
    // that very file.
    EXPECT_EQ(Options().AppFile, broken);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(broken));
    lhtest::AddChangedCategory(*form->Collection());
    ASSERT_TRUE(form->SaveDatabase());
    // The same 300 bytes must turn up under the new name, which proves that the save moved the
    // unreadable content aside before writing.
    EXPECT_EQ(readFile(QStringLiteral("broken.dat.unreadable")), QByteArray(300, '\x5a'));

    // A save that fails keeps the window on its database and its changes.
    writeFile(QStringLiteral("notafolder"), "x");
    const QString stuck = homeFile(QStringLiteral("notafolder/stuck.dat"));
    // Setting the path directly leaves the collection loaded but makes the save that comes before
    // a switch fail.
    Options().AppFile = stuck;
    lhtest::AddChangedCategory(*form->Collection());
    const int rows = form->Collection()->Count();
    sourceFile([&](TfrmSource& dialog) {
        dialog.cFilename->setText(current);
        dialog.cmdOk->click();
    });
    // The switch is given up as a whole: the path, the record count and the Changed flag stay as
    // they were, so the unsaved category is still in memory.
    EXPECT_EQ(Options().AppFile, stuck);
    EXPECT_EQ(form->Collection()->Count(), rows);
    EXPECT_TRUE(form->Collection()->Changed);
}

TEST_F(DatabaseCommandsTest, ClearWorksOnTheNamedFileOnly)
{
    TfrmMain* form = startWith(2);
    ASSERT_NE(form, nullptr);
    const QString current = Options().AppFile;
    const QString other = homeFile(QStringLiteral("other.dat"));
    saveDatabase(other, 3);
    // Memory now holds 3 categories and the current file 2. The difference lets the checks below
    // tell an untouched collection from an untouched file.
    lhtest::AddChangedCategory(*form->Collection());

    // Cancelled: nothing happens. Confirmed: the other file is emptied, this one untouched.
    for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        // The reply is set before the dialog opens, because the question appears while the clear
        // button's click is being handled.
        boxes->answerWith(answer);
        sourceFile([&](TfrmSource& dialog) {
            dialog.cFilename->setText(other);
            dialog.cmdClear->click();
            // Clearing leaves the dialog open, so it has to be closed separately. Cancel does not
            // undo the clearing: after Ok the other file holds 0 categories.
            dialog.cmdCancel->click();
        });
        const TMessageBoxRequest& asked = boxes->requests().last();
        EXPECT_EQ(asked.text, QStringLiteral("Clear ") + other + QStringLiteral("?"));
        EXPECT_EQ(asked.defaultButton, QMessageBox::Cancel);
        EXPECT_EQ(lhtest::CategoriesInDatabase(other), answer == QMessageBox::Ok ? 0 : 3);
    }
    EXPECT_EQ(lastNotice(form), QStringLiteral("TW Linkhoard - Information: Ok!"));
    EXPECT_EQ(form->Collection()->CategoryCount(), 3) << "the current collection is untouched";
    EXPECT_TRUE(form->Collection()->Changed);
    EXPECT_EQ(lhtest::CategoriesInDatabase(current), 2);

    // The current file itself: always asked, even with ConfirmDelete off; emptied with the
    // collection, its old content kept as the backup.
    Options().ConfirmDelete = false;
    const QString backup = homeFile(QStringLiteral("default.bak"));
    // Any earlier backup is removed so that the cancelled round can show that none is written; the
    // count is then -1, as there is no file.
    QFile::remove(backup);
    for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        boxes->answerWith(answer);
        const qsizetype asked = boxes->requests().size();
        // The file name is left alone: the field opens with the database in use, so the clear
        // button acts on that one.
        sourceFile([&](TfrmSource& dialog) {
            dialog.cmdClear->click();
            dialog.cmdCancel->click();
        });
        ASSERT_EQ(boxes->requests().size(), asked + 1) << "the database in use is never emptied unasked";
        EXPECT_TRUE(boxes->requests().last().text.contains(backup));
        EXPECT_EQ(lhtest::CategoriesInDatabase(current), answer == QMessageBox::Ok ? 0 : 2);
        // The backup holds 2 categories, not 3: it keeps what was in the file, without the
        // category that existed only in memory.
        EXPECT_EQ(lhtest::CategoriesInDatabase(backup), answer == QMessageBox::Ok ? 2 : -1);
    }
    EXPECT_EQ(form->Collection()->Count(), 0);
    EXPECT_EQ(treeRows(form), 0);

    // A path that cannot be written: an error notice.
    sourceFile([&](TfrmSource& dialog) {
        // The folders in this path do not exist under the test's home, so the write fails and the
        // failure must show as a notice.
        dialog.cFilename->setText(homeFile(QStringLiteral("no/such/x.dat")));
        dialog.cmdClear->click();
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(lastNotice(form).startsWith(QStringLiteral("TW Linkhoard - Error: "))) << lastNotice(form).toStdString();
}

TEST_F(DatabaseCommandsTest, CreateWritesAnEmptyFileAndNamesItInTheField)
{
    TfrmMain* form = startWith(2);
    ASSERT_NE(form, nullptr);
    const QString current = Options().AppFile;
    QString askedFolder, fieldAfter, fieldAfterCurrent;
    sourceFile([&](TfrmSource& dialog) {
        // The replaced callback stands in for the file chooser. It returns a name without an
        // extension, and the dialog is expected to add one, so "fresh" becomes "fresh.dat".
        dialog.askNewFileName = [&askedFolder](const QString& folder) {
            askedFolder = folder;
            return folder + QStringLiteral("/fresh");
        };
        dialog.cmdCreate->click();
        fieldAfter = dialog.cFilename->text();
        // The database in use is not emptied behind the collection's back.
        dialog.askNewFileName = [&current](const QString&) { return current; };
        dialog.cmdCreate->click();
        // Choosing the database in use is refused: the field keeps the earlier name, an error is
        // shown and the file still has its 2 categories.
        fieldAfterCurrent = dialog.cFilename->text();
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(askedFolder, QFileInfo(current).absolutePath());
    EXPECT_EQ(fieldAfter, homeFile(QStringLiteral("fresh.dat")));
    // The new file stays on disk with 0 categories although the dialog was cancelled, since
    // creating it does not wait for OK.
    EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("fresh.dat"))), 0);
    EXPECT_EQ(fieldAfterCurrent, fieldAfter);
    EXPECT_TRUE(lastNotice(form).startsWith(QStringLiteral("TW Linkhoard - Error: ")));
    EXPECT_EQ(lhtest::CategoriesInDatabase(current), 2);
    EXPECT_EQ(Options().AppFile, current) << "a created file becomes the database only through OK";
}

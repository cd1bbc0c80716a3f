/*
 * Puts the program through closes that could lose changes: a SIGTERM while a box or dialog is
 * open, a save that fails, and the recovery file that carries unsaved work to the next start. The
 * tests prepare files in the home folder, call start(), change the collection, and then close the
 * window or raise the signal and run the message loop. They judge the outcome by the exit code,
 * the boxes asked and the categories found in the files. The program and the message box hook
 * belong to the fixture, so the loops reset app before preparing the next case.
 */
#include "shell_fixture.h"

#include "dialogs/frm_password.h"
#include "mainwindow/category_panel.h"
#include "platform/app_paths.h"
#include "store/my_bookmark.h"
#include "store/recovery_file.h"
#include "support/database_fixture.h"

#include <QFileInfo>
#include <QTreeView>

#include <csignal>

using lhtest::ShellTest;

namespace {

// Equal to the key the options take when the ini file names none, so the program and these tests
// can open each other's files.
const QString Key = QStringLiteral("AmberQuillOrchardSet");

class CloseSafetyTest : public ShellTest {
protected:
    // Runs the message loop as the program does; 99 when it did not end by itself.
    int runUntilItEnds(int ms = 5000)
    {
        QTimer guard;
        guard.setSingleShot(true);
        // The code 99 keeps a timeout apart from an orderly end, which gives 0. The timer is
        // local, so it cannot fire once the loop has ended in time.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(ms);
        return app->Exec();
    }

    // A modal dialog that stays open until something closes it (or 3 s pass).
    static bool runModalUntilClosed()
    {
        QDialog dialog;
        // The timeout accepts the dialog, so Rejected can only mean that something else closed it.
        QTimer::singleShot(3000, &dialog, &QDialog::accept);
        return dialog.exec() == QDialog::Rejected;
    }
};

} // namespace

TEST_F(CloseSafetyTest, ATerminationWhileTheStartUpBoxIsOpenEndsTheProgramInOrder)
{
    const QByteArray garbage(300, '\x5a');
    writeFile(QStringLiteral("default.dat"), garbage);
    bool boxClosedByTermination = false;
    // The old hook must go first. make_unique builds the new one before the assignment would
    // destroy the old, and two hooks would then exist together.
    boxes.reset();
    boxes = std::make_unique<TMessageBoxTestHook>([&](const TMessageBoxRequest&) {
        ::raise(SIGTERM);
        // The signal is raised while the start-up box is being answered, and this dialog stands in
        // for that open box. The termination has to close it from within the nested loop.
        boxClosedByTermination = runModalUntilClosed();
        return QMessageBox::Ok;
    });
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(boxClosedByTermination);

    EXPECT_EQ(runUntilItEnds(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(readFile(QStringLiteral("linkhoard.ini")).contains("ShowGrids")) << "closed in order";
    // A file that could not be read as a database must not be overwritten by the close.
    EXPECT_EQ(readFile(QStringLiteral("default.dat")), garbage);
}

TEST_F(CloseSafetyTest, ATerminationWhileADialogIsOpenSavesAndEnds)
{
    lhtest::SaveCategoryDatabase(homeFile(QStringLiteral("default.dat")), 1);
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    lhtest::AddChangedCategory(*form->Collection());
    bool dialogOpen = false;
    // trigger() returns only when the password dialog closes. The second timer therefore fires
    // inside the dialog's own loop, where it first notes that the dialog is open and then raises
    // the signal.
    QTimer::singleShot(0, form, [this] { command("mnuSetpassword")->trigger(); });
    QTimer::singleShot(100, form, [&dialogOpen] {
        dialogOpen = qobject_cast<TfrmPassword*>(QApplication::activeModalWidget()) != nullptr;
        ::raise(SIGTERM);
    });
    EXPECT_EQ(runUntilItEnds(), 0);
    EXPECT_TRUE(dialogOpen);
    // One category was stored before the start and one added after it.
    EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("default.dat"))), 2);
    EXPECT_TRUE(boxes->requests().isEmpty()) << "no question at an unattended close";
}

TEST_F(CloseSafetyTest, AFailedSaveAtCloseStopsAndLetsTheUserChoose)
{
    // A plain file where a folder is expected makes the save fail with "Not a directory", also for
    // a user whom permission bits would not stop.
    writeFile(QStringLiteral("notafolder"), "x");
    const QString unwritable = homeFile(QStringLiteral("notafolder/links.dat"));
    const QString elsewhere = homeFile(QStringLiteral("elsewhere.dat"));
    const struct {
        const char* what;
        QMessageBox::StandardButton answer;
        bool closes;
        int elsewhereHolds; // -1: not written
    } cases[] = {
        {"cancel", QMessageBox::Cancel, false, -1},
        {"close without saving", QMessageBox::Discard, true, -1},
        {"save elsewhere", QMessageBox::Save, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        QFile::remove(elsewhere);
        lhtest::SaveCategoryDatabase(homeFile(QStringLiteral("default.dat")), 1);
        // Without the exit question, the one box expected below can only be the one about the
        // failed save.
        writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nConfirmExit=0\r\n");
        TfrmMain* form = start();
        ASSERT_NE(form, nullptr);
        lhtest::AddChangedCategory(*form->Collection());
        // Changed after the start, so that default.dat opens normally and only the save at the
        // close fails.
        Options().AppFile = unwritable;
        form->askSaveFileName = [&](const QString&) { return elsewhere; };
        boxes.reset(); // one hook at a time
        boxes = std::make_unique<TMessageBoxTestHook>();
        boxes->answerWith(c.answer);

        EXPECT_EQ(form->close(), c.closes);
        ASSERT_EQ(boxes->requests().size(), 1);
        const TMessageBoxRequest& asked = boxes->requests().first();
        EXPECT_EQ(asked.icon, QMessageBox::Warning);
        EXPECT_TRUE(asked.text.contains(unwritable)) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains(QStringLiteral("Not a directory"))) << "the reason is given";
        EXPECT_EQ(asked.buttonTexts.value(QMessageBox::Save), QStringLiteral("Save elsewhere..."));
        // The changes count as saved only when they went elsewhere. After cancel and after
        // discard, Changed is still true.
        EXPECT_EQ(form->Collection()->Changed, !c.closes || c.answer == QMessageBox::Discard);
        EXPECT_EQ(lhtest::CategoriesInDatabase(elsewhere), c.elsewhereHolds);
        if (c.answer == QMessageBox::Save) {
            EXPECT_EQ(Options().AppFile, elsewhere) << "the file saved to is the database now";
            EXPECT_TRUE(readFile(QStringLiteral("linkhoard.ini")).contains(elsewhere.toUtf8()));
        }
        EXPECT_EQ(lhtest::CategoriesInDatabase(homeFile(QStringLiteral("default.dat"))), 1);
    }
}

TEST_F(CloseSafetyTest, AnUnattendedCloseThatCannotSaveKeepsARecoveryFileTheNextStartOffers)
{
    // The database's own place fails, so the recovery file goes beside it; where its
    // folder is gone, to the state folder.
    ASSERT_TRUE(QDir().mkdir(homeFile(QStringLiteral("adir.dat"))));
    writeFile(QStringLiteral("notafolder"), "x");
    const struct {
        const char* appFile;
        QString recovery;
    } cases[] = {
        {"adir.dat", homeFile(QStringLiteral("adir.recovered.dat"))},
        {"notafolder/links.dat", UserStateFolder() + QStringLiteral("links.recovered.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appFile);
        app.reset();
        TfrmMain* form = start();
        ASSERT_NE(form, nullptr);
        lhtest::AddChangedCategory(*form->Collection());
        Options().AppFile = homeFile(QString::fromLatin1(c.appFile));
        ::raise(SIGTERM);
        // The signal raised above is acted on in this loop, which ends with 0 although the save
        // failed.
        EXPECT_EQ(runUntilItEnds(), 0);
        EXPECT_EQ(lhtest::CategoriesInDatabase(c.recovery), 1);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(c.recovery).permissions() & others, 0) << "owner-only";
        // The search starts from the database's path and must find the file in either place,
        // beside the database or in the state folder.
        EXPECT_EQ(FindRecoveryFile(Options().AppFile, Key), c.recovery);
    }
}

TEST_F(CloseSafetyTest, TheNextStartOpensOrDiscardsTheRecoveryFile)
{
    const QString db = homeFile(QStringLiteral("default.dat"));
    for (QMessageBox::StandardButton answer : {QMessageBox::Open, QMessageBox::Discard}) {
        SCOPED_TRACE(answer == QMessageBox::Open ? "open" : "discard");
        app.reset();
        lhtest::SaveCategoryDatabase(db, 1);
        // The recovery file is made from a second copy of the collection with two more categories,
        // 1 + 2 = 3, while the database itself keeps 1. The number of rows thus tells which of the
        // two was opened.
        TMyBookmark unsaved;
        unsaved.LoadFromFile(db, Key);
        lhtest::AddChangedCategory(unsaved);
        lhtest::AddChangedCategory(unsaved);
        const QString recovery = WriteRecoveryFile(unsaved, db, Key);
        boxes->answerWith(answer);

        TfrmMain* form = start();
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(boxes->requests().isEmpty());
        EXPECT_TRUE(boxes->requests().last().text.contains(recovery));
        const int shown = answer == QMessageBox::Open ? 3 : 1;
        EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), shown);
        EXPECT_EQ(QFile::exists(recovery), answer == QMessageBox::Open) << "kept until saved";
        // After "open" the saved database holds all 3 categories, and only then does the recovery
        // file go. After "discard" it was already gone at the start.
        ASSERT_TRUE(form->SaveDatabase());
        EXPECT_EQ(lhtest::CategoriesInDatabase(db), shown);
        EXPECT_FALSE(QFile::exists(recovery));
    }
}

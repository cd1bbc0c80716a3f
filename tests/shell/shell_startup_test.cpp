/*
 * Starts the program inside the test process and checks what shows from outside: captions and
 * commands, message boxes and notices, replies on the local socket, and the files left behind. A
 * test that needs certain settings or a certain default.dat writes them first, because start()
 * reads them, and then works on the main form that start() returns. The fixture's app holds the
 * running program, and its boxes record the questions asked and supply the answers. Databases are
 * written and read back through TMyBookmark, apart from the collection the form has in memory.
 */
#include "shell_fixture.h"

#include "dialogs/frm_password.h"
#include "mainwindow/category_panel.h"
#include "platform/app_message_server.h"
#include "platform/app_paths.h"
#include "store/my_bookmark.h"

#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include <csignal>

using lhtest::ShellTest;

namespace {

// Shared by saveDatabase and categoriesIn, and it must match what the program itself uses: the
// password test starts on a file written here, and other tests read files the program saved.
const QString Key = QStringLiteral("AmberQuillOrchardSet");

// Writes one top-level category per title. IDs start at 3 and go up by 2, so News and Work get 3
// and 5.
void saveDatabase(const QString& path, const QString& password, const QStringList& categories)
{
    TMyBookmark bookmarks;
    bookmarks.CollectionPassword = password;
    int id = 3;
    for (const QString& title : categories) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = id;
        id += 2;
        item.RootType = 0;
        item.RootID = -1;
        item.Title = title;
        item.vsStyle = QStringLiteral("000");
    }
    bookmarks.SaveToFile(path, Key, path);
}

// Loads into a fresh collection, so the count tells what reached the disk.
int categoriesIn(const QString& path)
{
    TMyBookmark bookmarks;
    bookmarks.LoadFromFile(path, Key);
    return bookmarks.CategoryCount();
}

} // namespace

TEST_F(ShellTest, FirstStartShowsAnEmptyDefaultDatabase)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TW Linkhoard 2.4.2.0 [default.dat]"));
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 0, Bookmarks : 0, Marked Bookmarks : 0"));
    EXPECT_TRUE(QFile::exists(homeFile(QStringLiteral("default.dat"))));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("TW Linkhoard"));

    // Every command exists under its name with its shortcut; those of later versions are
    // shown disabled.
    const struct {
        const char* name;
        const char* shortcut;
        bool enabled;
    } commands[] = {
        {"mnuPrgCompact", "F8", true},    {"mnuVerticalsplit", "Ctrl+Alt+V", true},
        {"mnuSave", "Ctrl+S", true},      {"mnuSetpassword", "", true},
        {"mnuRemovepassword", "", false}, {"mnuFindbookmark", "Ctrl+F", true},
        {"mnuFindbookmarkAgain", "F3", false}, // until a first search
        {"mnuImport", "Ctrl+I", true},    {"mnuPrint", "Ctrl+P", true},
        {"cmdItemAdd", "", true},
    };
    // A missing action ends the test, as the lines after it use the pointer; a wrong shortcut or
    // state is reported and the loop goes on.
    for (const auto& c : commands) {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(c.shortcut)) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("mnuPreferences"))->text(), QStringLiteral("&Preferences"));
}

TEST_F(ShellTest, OnlyOneInstanceRunsWhileTheSettingIsOn)
{
    ASSERT_NE(start(), nullptr);
    // The first instance is still alive in the fixture here. A refused start leaves MainForm()
    // null, so the result of Start() has to be checked before the form is used.
    TLinkhoardApp second({QStringLiteral("linkhoard")});
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(second.MainForm(), nullptr);
}

TEST_F(ShellTest, AFirstInstanceWithoutTheMarkerLetsASecondStart)
{
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nOnlyOneInstanse=0\r\n");
    ASSERT_NE(start(), nullptr);
    // The first instance is already running when the setting is turned on. It took no marker under
    // 0, so the second finds none, starts and takes it; the third is the one refused.
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nOnlyOneInstanse=1\r\n");
    TLinkhoardApp second({QStringLiteral("linkhoard")});
    EXPECT_TRUE(second.Start());
    // ... and that one holds the marker now.
    TLinkhoardApp third({QStringLiteral("linkhoard")});
    EXPECT_FALSE(third.Start());
}

TEST_F(ShellTest, OnlyAFirstArgumentOfAddPostsTheAddMessage)
{
    // The argument is compared as a whole, with blanks around it and letter case ignored: "  -ADD
    // " counts, "-adding" does not. It must come directly after the program name, so "x", "-add"
    // gives false, while a further argument behind it does no harm.
    const struct {
        QStringList arguments;
        bool posts;
    } cases[] = {
        {{"linkhoard", "-add"}, true},        {{"linkhoard", "  -ADD "}, true},
        {{"linkhoard", "-Add", "x"}, true},   {{"linkhoard", "/add"}, false},
        {{"linkhoard", "-adding"}, false},    {{"linkhoard", "x", "-add"}, false},
        {{"linkhoard"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLinkhoardApp::IsAddArgument(c.arguments), c.posts) << c.arguments.join(' ').toStdString();

    TfrmMain* form = start({QStringLiteral("linkhoard"), QStringLiteral(" -aDd")});
    ASSERT_NE(form, nullptr);
    // The message is posted, so it may arrive after start() has returned; the event loop has to
    // run until it does.
    ASSERT_TRUE(pumpUntil([form] { return !form->ReceivedMessages().isEmpty(); }));
    EXPECT_EQ(form->ReceivedMessages(), QList<int>{TAppMessageServer::MsgAddPage});
}

TEST_F(ShellTest, MessageWindowShowsTheProgramAndTellsItsVisibility)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // Hidden before the client connects, so that the first line received has a known state to
    // report.
    form->hide();

    QLocalSocket client;
    client.connectToServer(RuntimeFolder() + QStringLiteral("TW Linkhoard"));
    // Client and server live in this one process, so the wait has to keep events running for the
    // program to answer. After a timeout the line is empty or incomplete and the caller's
    // comparison fails.
    const auto nextLine = [&client] {
        pumpUntil([&client] { return client.canReadLine(); });
        return client.readLine().trimmed();
    };
    // This line comes on connection, before the client has written anything.
    EXPECT_EQ(nextLine(), QByteArray("hidden"));
    client.write("7537\n");
    EXPECT_EQ(nextLine(), QByteArray("visible"));
    EXPECT_TRUE(form->isVisible());
    client.write("1234\n");
    EXPECT_EQ(nextLine(), QByteArray("unknown"));
    // Without a hand-over file the add message arrives and does nothing.
    client.write("7538\n");
    EXPECT_EQ(nextLine(), QByteArray("visible"));
    // 1234 was answered but is not in the list: unknown numbers are not recorded as received.
    EXPECT_EQ(form->ReceivedMessages(), (QList<int>{7537, 7538}));
}

TEST_F(ShellTest, CloseAsksAsTheSettingsAndRunningChecksSay)
{
    const QString closeText = QStringLiteral("Close TW Linkhoard?");
    const QString checkText = QStringLiteral("The checking is still running. Close TW Linkhoard?");
    // A running check is asked about even with ConfirmExit=0, and with ConfirmExit=1 its question
    // replaces the plain one, so there is one box and not two. The case without a question still
    // has Cancel as its answer: should a box appear after all, the window would stay open and the
    // case fail.
    const struct {
        const char* confirmExit;
        bool checksRunning;
        QMessageBox::StandardButton answer;
        QString asked; // empty: no question
        bool closes;
    } cases[] = {
        {"1", false, QMessageBox::Cancel, closeText, false},
        {"1", false, QMessageBox::Ok, closeText, true},
        {"0", false, QMessageBox::Cancel, {}, true},
        {"0", true, QMessageBox::Cancel, checkText, false},
        {"1", true, QMessageBox::Ok, checkText, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ConfirmExit=") + c.confirmExit + (c.checksRunning ? " checks" : ""));
        // The previous round's program has to go first, since a second instance is refused while
        // one is running. This also ends the life of that round's form.
        app.reset();
        // The new file holds ConfirmExit alone, so ShowGrids found in it after the close shows
        // that the settings were written.
        QFile::remove(homeFile(QStringLiteral("linkhoard.ini")));
        writeFile(QStringLiteral("linkhoard.ini"), QByteArray("[global parameters]\r\nConfirmExit=") + c.confirmExit);
        TfrmMain* form = start();
        ASSERT_NE(form, nullptr);
        if (c.checksRunning)
            form->FChecksStarted = 1;
        // Assigning straight away would build the new hook while the old one still exists. A new
        // hook per round also keeps earlier requests out of the count below.
        boxes.reset(); // one hook at a time
        boxes = std::make_unique<TMessageBoxTestHook>();
        boxes->answerWith(c.answer);

        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(form->isVisible(), !c.closes);
        if (c.asked.isEmpty()) {
            EXPECT_TRUE(boxes->requests().isEmpty());
        } else {
            ASSERT_EQ(boxes->requests().size(), 1);
            const TMessageBoxRequest& asked = boxes->requests().first();
            EXPECT_EQ(asked.text, c.asked);
            EXPECT_EQ(asked.caption, QStringLiteral("Information"));
            EXPECT_EQ(asked.icon, QMessageBox::Question);
            EXPECT_EQ(asked.defaultButton, QMessageBox::Cancel);
        }
        // Closing writes the settings file; a refused close writes nothing.
        EXPECT_EQ(readFile(QStringLiteral("linkhoard.ini")).contains("ShowGrids"), c.closes);
    }
}

TEST_F(ShellTest, TerminationSignalClosesWithoutQuestionsAndSaves)
{
    TfrmMain* form = start(); // ConfirmExit is on by default
    ASSERT_NE(form, nullptr);
    TMyBookmarkItem& item = form->Collection()->Add();
    item.ID = 3;
    item.RootType = 0;
    item.RootID = -1;
    item.Title = QStringLiteral("kept");
    // Stands for an edit that has not been saved, so the category can reach default.dat only
    // through the save on termination.
    form->Collection()->Changed = true;

    ::raise(SIGTERM);
    // The signal was raised before the loop runs, so the request to end must last until Exec()
    // deals with it. If it were lost, the loop would end after 5 seconds with 99, and the
    // comparison with 0 would fail instead of the test hanging.
    QTimer guard; // ends the loop should the program not end by itself
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(app->Exec(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(categoriesIn(homeFile(QStringLiteral("default.dat"))), 1);
    // The setting is still on, so the missing question is due to the signal and not to a changed
    // setting.
    EXPECT_TRUE(readFile(QStringLiteral("linkhoard.ini")).contains("ConfirmExit=1"));
}

TEST_F(ShellTest, AnUnreadableDatabaseIsReportedAndKept)
{
    const QByteArray garbage(300, '\x5a');
    writeFile(QStringLiteral("default.dat"), garbage);
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);

    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes->requests().first().text.contains(homeFile(QStringLiteral("default.dat"))));
    ASSERT_FALSE(form->Notices()->Notices().isEmpty());
    EXPECT_EQ(form->Notices()->Notices().first().title, QStringLiteral("TW Linkhoard - Error"));
    EXPECT_EQ(readFile(QStringLiteral("default.dat")), garbage) << "start-up never writes over it";

    TMyBookmarkItem& item = form->Collection()->Add();
    item.ID = 3;
    item.RootType = 0;
    item.RootID = -1;
    form->Collection()->Changed = true;
    // The first save must move the unreadable file aside before writing: the old 300 bytes end up
    // under the .unreadable name, and default.dat becomes a valid database with the one new
    // category.
    ASSERT_TRUE(form->SaveDatabase());
    EXPECT_EQ(readFile(QStringLiteral("default.dat.unreadable")), garbage);
    EXPECT_EQ(categoriesIn(homeFile(QStringLiteral("default.dat"))), 1);
}

TEST_F(ShellTest, PasswordGateKeepsTheTreeLockedUntilTheRightEntry)
{
    saveDatabase(homeFile(QStringLiteral("default.dat")), QStringLiteral("Secret"),
                 {QStringLiteral("News"), QStringLiteral("Work")});
    QString promptCaption;
    // Set up before start(), because the prompt is modal and the test could not reach it from the
    // code below while it is open.
    whenModal<TfrmPassword>([&promptCaption](TfrmPassword& prompt) {
        // Copied out, since the prompt may no longer exist when the caption is compared.
        promptCaption = prompt.windowTitle();
        // Asks whether the field is hidden within the prompt itself, whether or not the prompt is
        // on screen yet.
        EXPECT_FALSE(prompt.cPass2->isVisibleTo(&prompt));
        prompt.cPass1->setText(QStringLiteral("wrong"));
        prompt.cmdOk->click();
    });
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pumpUntil([form] { return !form->Notices()->Notices().isEmpty(); }));
    EXPECT_EQ(promptCaption, QStringLiteral("TW Linkhoard 2.4.2.0 : Enter password"));
    EXPECT_EQ(form->Notices()->Notices().last().text, QStringLiteral("The password is wrong"));

    // Locked means an empty tree and disabled commands; unlocked shows the two categories saved
    // above. mnuRemovepassword becomes enabled here because this database has a password, unlike
    // the new one in the first test.
    const auto expectLocked = [this, form](bool locked) {
        EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), locked ? 0 : 2);
        EXPECT_EQ(form->mnuEdit->isEnabled(), !locked);
        EXPECT_EQ(command("mnuSave")->isEnabled(), !locked);
        EXPECT_EQ(command("mnuSetpassword")->isEnabled(), !locked) << "it sets or changes the password";
        EXPECT_EQ(command("mnuRemovepassword")->isEnabled(), !locked);
    };
    expectLocked(true);

    // Blanks around it and other capitals of A to Z are accepted.
    whenModal<TfrmPassword>([](TfrmPassword& prompt) {
        prompt.cPass1->setText(QStringLiteral("  sECRET "));
        prompt.cmdOk->click();
    });
    // Checked without pumping events: the tree and the commands must be unlocked by the time this
    // call returns.
    form->RunPasswordPrompt();
    expectLocked(false);
}

/*
 * Follows a web page from the launcher, a separate process, into the add dialog of the program.
 * The launcher leaves the page in the handover file and sends a message to a running program, or
 * starts one if none runs; the program reads the file, removes it and opens the dialog. Tests that
 * run the program in this process need a hook in place before the page is sent, and must pump the
 * message loop until the hook is called. The last test works with a real second program and has to
 * end it itself.
 */
#include "shell_fixture.h"

#include "dialogs/frm_item.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "platform/app_message_server.h"
#include "platform/app_paths.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "support/database_fixture.h"
#include "support/launcher_process.h"
#include "system/handover_file.h"
#include "system/handover_install.h"
#include "system/registry_helpers.h"

#include <QLineEdit>
#include <QLockFile>

#include <csignal>

using lhtest::RunLauncher;
using lhtest::ShellTest;

namespace {

// A database with one category, the current one at start ("category 0", ID 3).
void prepareCategory()
{
    lhtest::SaveCategoryDatabase(QDir(lhtest::currentHome().appHome()).filePath(QStringLiteral("default.dat")), 1);
    QFile ini(QDir(lhtest::currentHome().appHome()).filePath(QStringLiteral("linkhoard.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Both lines are needed to make the category current at the start. The dialog's caption
    // "category 0 : Add" depends on it.
    ini.write("[global parameters]\r\nRootID=3\r\nRememberCursor=1\r\n");
}

QString handOverFile()
{
    return HandOverFilePath(GetAppDataFolder());
}

// What the add dialog showed when a page came.
struct SeenDialog {
    // Copied as text, because the dialog is no longer there when the test checks them.
    QString caption, title, url;
    bool windowVisible = false;
};

} // namespace

TEST_F(ShellTest, ARunningProgramShowsTheLaunchersPageInItsAddDialog)
{
    prepareCategory();
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    QList<SeenDialog> seen;
    // The cast relies on the add dialog being the only command dialog opened in this test.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& item = static_cast<TfrmItem&>(dialog);
        seen.append({item.windowTitle(), item.cTitle->text(), item.cURL->text(), form->isVisible()});
        // Accepting makes the command store the page, which the bookmark count below confirms.
        return int(QDialog::Accepted);
    });

    const lhtest::LauncherRun run = RunLauncher({"--url", "https://example.org/a?b=1", "--title", "Example"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.constData();
    // The launcher has already ended here. The program runs in this process, so it can take the
    // message only while the loop is pumped.
    ASSERT_TRUE(pumpUntil([&] { return !seen.isEmpty(); }, 5000));
    EXPECT_EQ(seen[0].caption, QStringLiteral("category 0 : Add"));
    EXPECT_EQ(seen[0].title, QStringLiteral("Example"));
    EXPECT_EQ(seen[0].url, QStringLiteral("https://example.org/a?b=1"));
    EXPECT_EQ(form->ReceivedMessages(), QList<int>{TAppMessageServer::MsgAddPage}) << "visible: no show message";
    EXPECT_FALSE(QFile::exists(handOverFile()));
    EXPECT_EQ(form->Collection()->BookmarkCount(), 1);

    // Hidden in the tray, the window is shown before the dialog opens.
    form->hide();
    // The link carries its values percent-encoded, so "Tray%20page" must arrive as "Tray page".
    RunLauncher({"--from-link", "linkhoard:add?url=https%3A%2F%2Fexample.org%2F&title=Tray%20page"});
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 2; }, 5000));
    EXPECT_EQ(seen[1].title, QStringLiteral("Tray page"));
    EXPECT_TRUE(seen[1].windowVisible);
    // The list covers both launches: one add message for the visible window, then show and add for
    // the hidden one. Show has to come first, or the dialog would open over a hidden window.
    EXPECT_EQ(form->ReceivedMessages(),
              (QList<int>{TAppMessageServer::MsgAddPage, TAppMessageServer::MsgShow, TAppMessageServer::MsgAddPage}));
}

// A window shown but covered by another comes to the front before the page's dialog opens.
TEST_F(ShellTest, AHandedOverPageBringsACoveredWindowToTheFront)
{
    prepareCategory();
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // A second window of this process plays the other program.
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == &other; }));
    ASSERT_TRUE(form->isVisible());

    bool inFront = false;
    TCommandDialogTestHook hook([&](QDialog&) {
        // The desktop answers an activation in its own time.
        inFront = pumpUntil([&] { return QApplication::activeWindow() == form; }, 1000);
        return int(QDialog::Rejected);
    });
    // The file must be complete before the message is posted. The message brings only the
    // activation token, not the page, so the program looks in the file for the rest.
    WriteHandOverFile(handOverFile(), QStringLiteral("Page"), QStringLiteral("https://example.org/"));
    app->MessageServer()->PostMessage(TAppMessageServer::MsgAddPage, QStringLiteral("tok-1"));
    ASSERT_TRUE(pumpUntil([&] { return hook.calls() == 1; }));
    EXPECT_TRUE(inFront);
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "a spent token is not left behind";
}

TEST_F(ShellTest, StartUpInstallsThePageScriptAndTheMenuKey)
{
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(Options().HandOverFile, handOverFile());
    // The script and the menu key belong together: the key holds the script's full path, so a
    // change to the folder must reach both.
    const QString script = HandOverConfigFolder(GetAppDataFolder()) + QStringLiteral("linkhoard.htm");
    EXPECT_TRUE(QFile::exists(script));
    EXPECT_EQ(ReadUserRegString(QStringLiteral("Software\\Microsoft\\Internet Explorer\\MenuExt\\Add to TW Linkhoard"),
                                QString()),
              script);
}

TEST_F(ShellTest, WithNoProgramRunningTheLauncherStartsOneThatOpensTheAddDialog)
{
    prepareCategory();
    // A program path that is gone: the launcher takes the program beside itself.
    {
        // The block ends the registry object before the launcher, another process, looks up the
        // path.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(kParametersKey), true));
        registry.WriteString(QStringLiteral("AppPath"), lhtest::currentHome().root() + QStringLiteral("/gone/linkhoard"));
    }
    const lhtest::LauncherRun run = RunLauncher({"--url", "https://example.org/started", "--title", "Started"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.constData();
    EXPECT_TRUE(QFile::exists(handOverFile())) << "the launcher never reads the page itself";

    // The started program took the page into its add dialog ("-add").
    const bool taken = pumpUntil([] { return !QFile::exists(handOverFile()); }, 30000);
    // The lock object is used only to read who holds the lock; the test never takes it. Whether
    // the page was taken is checked later, so that a failure there still lets the started program
    // be ended.
    QLockFile lock(RuntimeFolder() + QString::fromLatin1(kInstanceLockName) + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host, application;
    // This must stop the test if there is no lock. The pid would still be 0, and kill() with 0
    // signals the whole process group, the test included.
    ASSERT_TRUE(lock.getLockInfo(&pid, &host, &application)) << "a program was started";
    EXPECT_TRUE(taken);
    // Ended in the orderly way, before the test's home goes.
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // Waits for the lock to be released, so that the program is finished with its files before
    // they are removed.
    EXPECT_TRUE(pumpUntil([] { return !IsInstanceLockHeld(QString::fromLatin1(kInstanceLockName)); }, 15000));
}

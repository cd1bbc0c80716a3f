/*
 * Starts the program on a password-protected database, cancels the password prompt, and then tries
 * the ways to reach the records from the still locked window. One test walks through commands, a
 * shortcut, the tray menu, a direct open, a show message and a handed-over page against the same
 * window. The order counts: the cancelled prompt keeps the window locked for the checks, and only
 * the second prompt at the end unlocks it and lets the waiting page through.
 */
#include "shell_fixture.h"

#include "dialogs/frm_item.h"
#include "dialogs/frm_password.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/main_commands.h"
#include "platform/app_message_server.h"
#include "mainwindow/notice_center.h"
#include "store/my_bookmark.h"
#include "support/recording_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using lhtest::ShellTest;

namespace {

// A collection behind the password "Secret": category 3 holding the marked bookmark 5.
void saveLockedDatabase(const QString& path)
{
    TMyBookmark bookmarks;
    bookmarks.CollectionPassword = QStringLiteral("Secret");
    TMyBookmarkItem& category = bookmarks.Add();
    category.ID = 3;
    category.RootType = 0;
    category.RootID = -1;
    category.Title = QStringLiteral("News");
    category.vsStyle = QStringLiteral("000");
    TMyBookmarkItem& bookmark = bookmarks.Add();
    bookmark.ID = 5;
    bookmark.RootType = 1;
    bookmark.RootID = 3;
    bookmark.Title = QStringLiteral("Marked one");
    bookmark.URL = QStringLiteral("http://example.org/5");
    // The 1 makes this a marked record, one the tray menu would list if the collection were open.
    bookmark.vsStyle = QStringLiteral("100");
    bookmark.CanOpen = true;
    bookmarks.SaveToFile(path, QStringLiteral("AmberQuillOrchardSet"), path);
}

TEST_F(ShellTest, ALockedCollectionRefusesEveryWayToItsRecords)
{
    saveLockedDatabase(homeFile(QStringLiteral("default.dat")));
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nRootID=3\r\nRememberCursor=1\r\n");
    bool prompted = false;
    // Armed before the start, since start() itself runs events for 30 ms and the prompt may
    // already open within them.
    whenModal<TfrmPassword>([&prompted](TfrmPassword& prompt) {
        prompted = true;
        prompt.cmdCancel->click();
    });
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pumpUntil([&prompted] { return prompted; }));
    const auto bookmark = [form]() -> const TMyBookmarkItem& {
        return form->Collection()->Items(form->Collection()->IndexOfID(5));
    };

    {
        // Every command that shows, opens or changes records, by menu, button or key,
        // whether or not its entry is shown enabled.
        TCommandRunTestHook hook;
        for (QAction* action : form->Commands->all()) {
            if (form->Commands->AccessOf(action->objectName()) == TCommandAccess::Records) {
                // trigger() does nothing on a disabled action, so without this an entry that is
                // merely greyed out would look like a refused one.
                action->setEnabled(true);
                action->trigger();
            }
        }
        EXPECT_TRUE(hook.ran.isEmpty()) << hook.ran.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(hook.refused.contains(QStringLiteral("mnuMarked")));

        // Emptied so that the comparison below sees only what the key press adds.
        hook.refused.clear();
        form->activateWindow();
        // A shortcut reaches its action only while its window is the active one.
        QApplication::setActiveWindow(form);
        QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(hook.refused, QStringList{QStringLiteral("mnuMarked")});
    }

    // The tray lists no marked bookmark, and nothing opens one.
    emit form->pmTrayIcon->aboutToShow();
    EXPECT_TRUE(form->mnuTMarked->actions().isEmpty());
    EXPECT_FALSE(form->mnuTMarked->menuAction()->isVisible());
    lhtest::RecordingLauncher desktop;
    form->OpenBookmark(5);
    EXPECT_TRUE(desktop.launches.isEmpty());
    // An unchanged visit count shows that the refusal comes before the visit is recorded.
    EXPECT_EQ(bookmark().Visits, 0);

    // "Show" still shows the window, locked.
    form->hide();
    form->HandleAppMessage(TAppMessageServer::MsgShow);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), 0);

    // A handed-over page waits in its file, with a notice, and is added after the unlock.
    {
        // The block closes the file before the message is handled, so both lines are on disk by
        // then.
        QDir().mkpath(QFileInfo(Options().HandOverFile).absolutePath());
        QFile handOver(Options().HandOverFile);
        ASSERT_TRUE(handOver.open(QIODevice::WriteOnly));
        handOver.write("New page\r\nhttp://example.org/new\r\n");
    }
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    EXPECT_TRUE(QFile::exists(Options().HandOverFile));
    EXPECT_EQ(form->Notices()->Notices().last().text, QStringLiteral("The page is added once the password is entered"));

    QString offered;
    // Both answers wait side by side, but each reacts only to its own dialog type, so they fire in
    // the order the dialogs open.
    whenModal<TfrmPassword>([](TfrmPassword& prompt) {
        prompt.cPass1->setText(QStringLiteral("Secret"));
        prompt.cmdOk->click();
    });
    whenModal<TfrmItem>([&offered](TfrmItem& dialog) {
        offered = dialog.cURL->text();
        dialog.reject();
    });
    form->RunPasswordPrompt();
    ASSERT_TRUE(pumpUntil([&offered] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered, QStringLiteral("http://example.org/new"));
}

} // namespace

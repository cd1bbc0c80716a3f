/*
 * Runs the export window and the Save to File command against a small collection and checks what
 * reaches the disk, the launcher and the notices. exportWith triggers the command and hands the
 * window to a lambda, which fills in fields and presses buttons while the window is still alive.
 * The tests then compare the written bytes with the expected ones, or check that an older file has
 * stayed as it was. Titles with & and : are part of the data because labels and file names have to
 * cope with them.
 */
#include "commands_fixture.h"

#include "dialogs/folder_chooser.h"
#include "dialogs/frm_export.h"
#include "dialogs/message_box.h"
#include "dialogs/radio_group.h"
#include "exchange/export_run.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/export_commands.h"

#include "support/file_size_limit.h"
#include "support/recording_launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>

using namespace lhtest;

namespace {

class ExportCommandsTest : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        attach<TExportCommands>();
        Options().AppDataFolder = currentHome().dataHome();
        Options().tmpFolder = currentHome().root() + QStringLiteral("/Templates/");
        addCategory(3, -1, QStringLiteral("Work & Co"));
        addBookmark(5, 3, QStringLiteral("Mail: inbox"));
        addBookmark(7, 3, QStringLiteral("Wiki"));
        addCategory(9, 3, QStringLiteral("Sub"));
        addCategory(11, -1, QStringLiteral("Other"));
    }

    // Opens the export window through its command; `use` fills it and presses what it needs.
    int exportWith(const std::function<void(TfrmExport&)>& use)
    {
        TCommandDialogTestHook hook([&](QDialog& dialog) {
            auto* frm = qobject_cast<TfrmExport*>(&dialog);
            // ASSERT_NE would not compile here, since it returns void from a lambda that returns
            // int. The test for null below keeps `use` from running on a window of another type.
            EXPECT_NE(frm, nullptr);
            if (frm)
                use(*frm);
            return dialog.result();
        });
        command("mnuExport")->trigger();
        return hook.calls();
    }

    QString pathIn(const QString& name) const { return currentHome().root() + QLatin1Char('/') + name; }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void expectNormalState(TfrmExport& d)
    {
        EXPECT_TRUE(d.cmdOk->isEnabled());
        EXPECT_TRUE(d.cmdCancel->isEnabled());
        // isHidden() tells whether the bar itself was hidden and works even if the window is not
        // on screen, where isVisible() would be false in any case. A null override cursor means no
        // wait cursor was left behind.
        EXPECT_TRUE(d.pb->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    RecordingLauncher launcher;
};

TEST_F(ExportCommandsTest, TheWindowStartsOnTheSelectedCategoryAndTheDefaultPlace)
{
    showCategory(3);
    const QString folder = currentHome().dataHome() + QStringLiteral("/TW Linkhoard/");
    // Comparing with 1 proves that the window opened. Without it the checks in the lambda could be
    // skipped unnoticed.
    ASSERT_EQ(exportWith([&](TfrmExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export"));
        EXPECT_EQ(d.cExportFormat->count(), 9);
        EXPECT_EQ(d.cExportFormat->itemText(8), QStringLiteral("Web Page (dynamic html)"));
        EXPECT_EQ(d.cSelected->text(), QStringLiteral("Work & Co"));
        EXPECT_TRUE(d.OnlySelectedCategory());
        EXPECT_FALSE(d.cSelected->isHidden());
        EXPECT_EQ(d.cFileFolder->text(), folder + QStringLiteral("bookmark.htm"));
        EXPECT_TRUE(QDir(folder).exists());
        expectNormalState(d);

        // A path typed by hand gives way when the format changes: format 5 brings the default
        // folder with sheet.csv, and format 3 the folder alone, as it has no single file name.
        d.cFileFolder->setText(QStringLiteral("/elsewhere/x.htm"));
        d.cExportFormat->setCurrentIndex(5);
        EXPECT_EQ(d.cFileFolder->text(), folder + QStringLiteral("sheet.csv"));
        d.cExportFormat->setCurrentIndex(3);
        EXPECT_EQ(d.cFileFolder->text(), folder);

        // The folder format asks for a folder, titled with the format, from the path shown.
        QStringList asked;
        TFolderChooserOverride chooser([&](const QString& title, const QString& start) {
            asked << title << start;
            return QStringLiteral("/chosen");
        });
        d.cmdOpern->click();
        EXPECT_EQ(asked, (QStringList{"Internet Explorer", folder}));
        EXPECT_EQ(d.cFileFolder->text(), QStringLiteral("/chosen"));
        d.cExportFormat->setCurrentIndex(2);
        // An empty name stands for a cancelled save dialog.
        d.askSaveFileName = [](const QString&) { return QString(); };
        d.cmdOpern->click();
        EXPECT_EQ(d.cFileFolder->text(), folder + QStringLiteral("opera6.adr")) << "a cancelled choice changes nothing";

        d.rgSelected->Item(0)->click();
        EXPECT_TRUE(d.cSelected->isHidden());
        EXPECT_TRUE(d.lSelected->isHidden());
    }), 1);
}

TEST_F(ExportCommandsTest, OkAsksThenWritesOpensTellsAndCloses)
{
    showCategory(3);
    // The label checked at the end can only be visible if the window that holds it is shown.
    form->show();
    const QString path = pathIn(QStringLiteral("out/bookmark.htm"));
    TMessageBoxTestHook boxes;
    exportWith([&](TfrmExport& d) {
        d.open(); // shown as the real command shows it
        d.cFileFolder->setText(path);
        // Two rounds in the same window: Cancel leaves no file and the window open with result 0,
        // then Ok writes the file and closes with Accepted.
        boxes.answerWith(QMessageBox::Cancel);
        d.cmdOk->click();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(d.result(), 0);

        boxes.answerWith(QMessageBox::Ok);
        d.cmdOk->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    });
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_EQ(boxes.requests()[1].text, "Export format : Netscape bookmarks\nFile or folder to export : " + path
                                            + "\nExport?");
    TExportRequest request;
    // The format stays at its default in the request; equal bytes show that the window starts with
    // the same format and passes on category 3.
    request.CategoryID = 3;
    EXPECT_EQ(readAll(path), ExportBytes(collection(), request));
    ASSERT_EQ(launcher.launches.size(), 1);
    EXPECT_EQ(launcher.launches[0].target, QUrl::fromLocalFile(path).toString());
    ASSERT_FALSE(form->Notices()->Notices().isEmpty());
    const TNotice notice = form->Notices()->Notices().last();
    EXPECT_EQ(notice.text, "Export Ok.\nExport format : Netscape bookmarks\nFile or folder to export : " + path);
    EXPECT_EQ(notice.seconds, 10);
    // Without tray or notification service it is drawn on the main window, not on the
    // export window that has just closed.
    QLabel* label = form->Notices()->InWindowLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->window(), form.get());
    EXPECT_TRUE(label->isVisible());
}

TEST_F(ExportCommandsTest, AFailedExportIsToldAndLeavesTheWindowAsItWas)
{
    // With the option off no question is asked, so cmdOk goes straight to the export.
    Options().ConfirmDelete = false;
    showCategory(-1);
    const QString path = pathIn(QStringLiteral("kept.htm"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older export");
    }
    // Enough data to pass the limit set below: a title has at least 17 characters, and 3000 times
    // 17 is 51000, well over 32768 bytes. The even IDs from 100 on do not meet those of SetUp.
    for (int i = 0; i < 3000; ++i)
        addBookmark(100 + 2 * i, 11, QStringLiteral("Bookmark number %1").arg(i));
    exportWith([&](TfrmExport& d) {
        // "Only selected category" without a selected category writes nothing.
        d.cFileFolder->setText(path);
        d.cmdOk->click();
        EXPECT_EQ(noticeTexts().last(), QStringLiteral("No category is selected"));
        EXPECT_EQ(readAll(path), "older export");

        // Turns to the whole collection, which needs no selected category, so the next failure
        // comes from writing.
        d.rgSelected->Item(0)->click();
        {
            // The limit ends with the block, so it applies to the export and not to the checks
            // after it.
            const FileSizeLimit limit(32 * 1024);
            d.cmdOk->click();
        }
        EXPECT_TRUE(noticeTexts().last().startsWith("The file " + path + " could not be written: "));
        EXPECT_EQ(readAll(path), "older export");
        expectNormalState(d);
        EXPECT_EQ(d.result(), 0);

        // The web pages need their template.
        d.cExportFormat->setCurrentIndex(7);
        d.cFileFolder->setText(path);
        d.cmdOk->click();
        EXPECT_TRUE(noticeTexts().last().startsWith("The template " + Options().tmpFolder + "plain.htm was not found"));
        expectNormalState(d);
    });
    EXPECT_EQ(readAll(path), "older export");
    EXPECT_TRUE(launcher.launches.isEmpty());
    for (const TNotice& notice : form->Notices()->Notices())
        EXPECT_TRUE(notice.title.endsWith(QStringLiteral("Error")));
}

TEST_F(ExportCommandsTest, SaveToFilesWritesAShortcutPerSelectedBookmark)
{
    showCategory(3);
    const QString folder = pathIn(QStringLiteral("links"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList asked;
    TFolderChooserOverride chooser([&](const QString& title, const QString&) {
        asked << title;
        // The title is added before the size is looked at, so the first call returns an empty
        // folder, which counts as cancelled, and the second returns the real one.
        return asked.size() == 1 ? QString() : folder;
    });

    form->pnItem->cItems->clearSelection();
    command("mnuItemSavetofiles")->trigger();
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("No selected items"));
    EXPECT_TRUE(asked.isEmpty());

    command("mnuItemSelectAll")->trigger();
    command("mnuItemSavetofiles")->trigger(); // cancelled
    EXPECT_TRUE(QDir(folder).isEmpty());
    command("mnuSavetofile")->trigger(); // the File menu's entry runs the same command
    EXPECT_EQ(asked, (QStringList{"Save to File", "Save to File"}));
    // The colon is dropped from "Mail: inbox", and category 9 under the same parent gives no file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Mail inbox.url", "Wiki.url"}));
    EXPECT_EQ(readAll(folder + QStringLiteral("/Wiki.url")),
              "[InternetShortcut]\r\nURL=http://example.org/7\r\n[WebInformation]\r\nActive=0\r\n");
}

} // namespace

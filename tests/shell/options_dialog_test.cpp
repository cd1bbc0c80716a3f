/*
 * Drives the preferences dialog through the commands that open it and checks what reaches the
 * settings, the settings file and the running window. The fixture hands each opened dialog to a
 * lambda, whose return value decides between saving and cancelling. The save test and the cancel
 * test make the same edits, so what one sees taken over the other sees left alone. The remaining
 * tests switch the language and make the settings file refuse a write.
 */
#include "shell_fixture.h"

#include "dialogs/folder_chooser.h"
#include "dialogs/font_chooser.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/notice_center.h"
#include "settings/my_strings.h"
#include "settings/ui/frm_options.h"
#include "support/file_size_limit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

class OptionsDialogTest : public lhtest::ShellTest {
protected:
    void TearDown() override
    {
        LoadLanguage(QString()); // the English texts for the tests that follow
        ShellTest::TearDown();
    }

    // Opens the preferences through `command`; `answer` works on the dialog and returns
    // its result.
    void preferences(const char* command, std::function<int(TfrmOptions&)> answer)
    {
        // The cast is unchecked, so `command` has to name an entry that opens the preferences and
        // no other dialog.
        TCommandDialogTestHook hook([&](QDialog& dialog) { return answer(static_cast<TfrmOptions&>(dialog)); });
        // `this->` is needed because the parameter hides the fixture's method of the same name.
        this->command(command)->trigger();
        // Without this count a command that opens nothing would pass, as the expectations inside
        // `answer` would not run at all. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(hook.calls(), 1);
    }

    QByteArray settingsFile() const { return readFile(QStringLiteral("linkhoard.ini")); }

    // Changes one control of each kind: check box, spin field, text, password, folder, font.
    void changeEveryKind(TfrmOptions& dialog)
    {
        dialog.cRootHdr->setChecked(false);
        dialog.cAutoSaveMin->setValue(7);
        dialog.cProxyEnable->setChecked(true);
        dialog.cProxyServer->setText(QStringLiteral("proxy.example"));
        dialog.cProxyAuthentication->setChecked(true);
        dialog.cProxyPassword->setText(QStringLiteral("s3cret"));
        dialog.cCheckRequestsPerHost->setValue(3);
        // The override answers in place of the folder dialog while it is in scope, so it must
        // still be alive at the click on the browse button.
        TFolderChooserOverride folders([this](const QString&, const QString&) { return newIcons; });
        dialog.findChild<QToolButton*>(QStringLiteral("cIconsBrowse"))->click();
        TFontChooserOverride fonts([](const QFont&) { return std::optional<QFont>(QFont("DejaVu Serif", 13)); });
        dialog.cmdSelect->click();
    }

    // The folder does not exist yet, so its presence later tells whether the settings were
    // applied. The name holds a space, which has to survive the way through the settings file.
    QString newIcons = lhtest::currentHome().root() + QStringLiteral("/my icons");
};

TEST_F(OptionsDialogTest, SaveTakesOverWritesAndAppliesAtOnce)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // The header must be visible at first, or finding it hidden at the end would prove nothing.
    ASSERT_FALSE(form->pnRoot->pRootH->isHidden());
    preferences("mnuPreferences", [this](TfrmOptions& dialog) {
        changeEveryKind(dialog);
        EXPECT_EQ(dialog.pSampleFont->font().family(), QStringLiteral("DejaVu Serif")) << "the sample shows it at once";
        return int(QDialog::Accepted);
    });

    const TOptions& o = Options();
    EXPECT_FALSE(o.ShowCatHeader);
    EXPECT_EQ(o.IntAutoSave, 7);
    EXPECT_EQ(o.ProxyServer, QStringLiteral("proxy.example"));
    EXPECT_EQ(o.ProxyPassword, QStringLiteral("s3cret"));
    EXPECT_EQ(o.CheckRequestsPerHost, 3);
    // The chooser returned the path without a slash at the end; the setting holds it with one
    // added.
    EXPECT_EQ(o.icoFolder, newIcons + '/');
    EXPECT_EQ(o.ListFont.Size, 13);

    const QByteArray file = settingsFile();
    // The font entry is compared only up to its size; further fields follow the last bar.
    for (const char* line : {"ShowCatHeader=0", "IntAutoSave=7", "ProxyEnable=1", "ProxyServer=proxy.example",
                             "CheckRequestsPerHost=3", "ListFont=DejaVu Serif|13|"})
        EXPECT_TRUE(file.contains(line)) << line;
    EXPECT_TRUE(file.contains(("icoFolder=" + newIcons + '/').toUtf8()));
    EXPECT_FALSE(file.contains("s3cret")) << "the proxy password is stored protected";

    // The window shows the new settings without a restart.
    EXPECT_TRUE(form->pnRoot->pRootH->isHidden());
    // The setting is in minutes and the timer in milliseconds: 7 becomes 420000.
    EXPECT_EQ(form->tmSave->interval(), 7 * 60000);
    EXPECT_EQ(form->pnRoot->cRoots->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(QFileInfo(newIcons).isDir()) << "a missing folder is made when the settings apply";
}

TEST_F(OptionsDialogTest, CancelChangesNothing)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // A save without edits comes first, so that there is a file in the program's own form to
    // compare with byte by byte.
    preferences("mnuPreferences", [](TfrmOptions&) { return int(QDialog::Accepted); });
    const QByteArray before = settingsFile();
    ASSERT_FALSE(before.isEmpty());

    // Three entries lead to the same dialog, and the trace names the one that fails.
    for (const char* name : {"mnuPreferences", "cmdOptions", "mnuTPreferences"}) {
        SCOPED_TRACE(name);
        preferences(name, [this](TfrmOptions& dialog) {
            changeEveryKind(dialog);
            dialog.cLanguage->setEditText(QStringLiteral("german.lng"));
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(settingsFile(), before);
        EXPECT_TRUE(Options().ShowCatHeader);
        EXPECT_TRUE(Options().ProxyPassword.isEmpty());
        EXPECT_FALSE(form->pnRoot->pRootH->isHidden());
        EXPECT_EQ(command("mnuPreferences")->text(), QStringLiteral("&Preferences"));
        // Picking the folder in the dialog must not create it; that happens only when the settings
        // apply.
        EXPECT_FALSE(QFileInfo::exists(newIcons));
    }
}

TEST_F(OptionsDialogTest, ChoosingAnotherLanguageRetitlesTheWindowAtOnce)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    preferences("mnuPreferences", [](TfrmOptions& dialog) {
        // EXPECT and not ASSERT, because ASSERT returns nothing and this lambda has to return an
        // int. A missing file would give the index -1.
        EXPECT_GE(dialog.cLanguage->findText(QStringLiteral("german.lng")), 0) << "the shipped files are listed";
        dialog.cLanguage->setCurrentIndex(dialog.cLanguage->findText(QStringLiteral("german.lng")));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(command("mnuPreferences")->text(), QStringLiteral("&Einstellungen"));
    // The menu text keeps its & marker, while the tool tip shows the same word without it.
    EXPECT_EQ(command("cmdOptions")->toolTip(), QStringLiteral("Einstellungen"));
    EXPECT_TRUE(settingsFile().contains("lngFile=german.lng"));

    // The next dialog is built in the new language; saving it unchanged does not read the
    // file again (an edit made meanwhile shows only after the next change of language).
    QFile german(Options().lngFolder + QStringLiteral("german.lng"));
    // The file is cut down to one changed text. Had the second save read it again, the menu would
    // say "Edited" and not "&Einstellungen".
    ASSERT_TRUE(german.open(QIODevice::WriteOnly | QIODevice::Truncate));
    german.write("[options]\r\nPreferences=Edited\r\n");
    // Closed before the dialog opens so that the edit is really on disk; left in the buffer, it
    // could not show up even if the file were read again.
    german.close();
    preferences("mnuPreferences", [](TfrmOptions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        EXPECT_EQ(dialog.cmdSave->text(), QStringLiteral("Speichern"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(command("mnuPreferences")->text(), QStringLiteral("&Einstellungen"));
}

TEST_F(OptionsDialogTest, AnUnwritableSettingsFileIsReportedAndTheSettingsStillApply)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    form->Notices()->SetInWindowOnly(true);
    preferences("mnuPreferences", [](TfrmOptions&) { return int(QDialog::Accepted); });
    // Taken after an ordinary save, so the comparison below is with a complete file.
    const QByteArray before = settingsFile();
    {
        // The limit holds for this block only: the save inside it fails, and the reads after it
        // run under normal conditions.
        lhtest::FileSizeLimit limit(64);
        preferences("mnuPreferences", [](TfrmOptions& dialog) {
            dialog.cRootHdr->setChecked(false);
            return int(QDialog::Accepted);
        });
    }
    EXPECT_EQ(settingsFile().toStdString(), before.toStdString()) << "the old file is left whole";
    ASSERT_FALSE(form->Notices()->Notices().isEmpty());
    const TNotice& notice = form->Notices()->Notices().last();
    EXPECT_TRUE(notice.title.contains(QStringLiteral("Error"))) << notice.title.toStdString();
    // Only the part up to the colon is fixed; the reason after it is printed on failure but not
    // compared.
    EXPECT_TRUE(notice.text.startsWith(QStringLiteral("The file ") + OptionsFilePath() + QStringLiteral(" could not be written: ")))
        << notice.text.toStdString();
    EXPECT_TRUE(form->pnRoot->pRootH->isHidden()) << "the settings apply to the running program";
}

} // namespace

#include "dialogs/browser_import_page.h"

#include "dialogs/frm_import.h"
#include "dialogs/import_preview.h"
#include "dialogs/message_box.h"
#include "settings/options.h"
#include "support/browser_profiles.h"
#include "support/isolated_home.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BrowserImportPageTest : public testing::Test {
protected:
    void SetUp() override { Options().ConfirmDelete = true; }

    void open()
    {
        dialog = std::make_unique<TfrmImport>();
        page = dialog->tsBrowsers;
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(dialog->pcImport->tabText(dialog->pcImport->indexOf(page)), QStringLiteral("Browsers"));
    }

    void showPage()
    {
        dialog->ShowPage(dialog->pcImport->indexOf(page));
        dialog->show();
    }

    TMessageBoxTestHook boxes;
    std::unique_ptr<TfrmImport> dialog;
    TBrowserImportPage* page = nullptr;
};

TEST_F(BrowserImportPageTest, PreviewsTheFoundProfileWhenShownAndImportsItAfterTheQuestion)
{
    const QString path = lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Me"));
    open();
    ASSERT_EQ(page->cBrowserSources->count(), 1);
    EXPECT_EQ(page->cBrowserSources->itemText(0), QStringLiteral("Chromium  \u2014  ") + path);
    EXPECT_EQ(page->cBrowserbm->topLevelItemCount(), 0) << "nothing is read before the page is on view";

    showPage();
    ASSERT_EQ(page->cBrowserbm->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = page->cBrowserbm->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Chromium"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Bookmarks bar"));
    ASSERT_TRUE(page->cmdBrowserImport->isEnabled());

    boxes.answerWith(QMessageBox::Cancel);
    page->cmdBrowserImport->click();
    EXPECT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(dialog->isVisible()) << "a cancelled question imports nothing";

    boxes.answerWith(QMessageBox::Ok);
    page->cmdBrowserImport->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->ImportedTree());
    EXPECT_EQ(dialog->ImportedTree()->Title, QStringLiteral("Chromium"));
    EXPECT_EQ(dialog->ImportedTree()->Children.at(0).Children.at(0).URL, QStringLiteral("https://profile.example/"));
}

TEST_F(BrowserImportPageTest, APickedFileIsListedAndOneThatFailsIsNamedAndAddsNothing)
{
    open();
    EXPECT_EQ(page->cBrowserSources->count(), 0);
    EXPECT_EQ(page->cBrowserSources->placeholderText(), QStringLiteral("No browser profiles found"));
    showPage();
    EXPECT_FALSE(page->cmdBrowserImport->isEnabled());

    page->ChooseFile(lhtest::dataFile(QStringLiteral("netscape_quirks.htm")));
    ASSERT_EQ(page->cBrowserSources->count(), 1);
    EXPECT_EQ(page->cBrowserbm->topLevelItem(0)->text(0), QStringLiteral("netscape_quirks"));
    EXPECT_TRUE(page->cmdBrowserImport->isEnabled());

    const QString broken = lhtest::currentHome().root() + QStringLiteral("/Bookmarks");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"roots\": ");
    file.close();
    page->ChooseFile(broken);
    EXPECT_EQ(page->cBrowserSources->count(), 2);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("Error"));
    EXPECT_TRUE(boxes.requests().at(0).text.startsWith(broken)) << boxes.requests().at(0).text.toStdString();
    EXPECT_EQ(page->cBrowserbm->topLevelItemCount(), 0);
    EXPECT_FALSE(page->cmdBrowserImport->isEnabled());
    page->cmdBrowserImportClick();
    EXPECT_FALSE(dialog->ImportedTree());
    EXPECT_TRUE(dialog->isVisible());

    // Choosing the good file again shows it once more, without adding it twice.
    page->ChooseFile(lhtest::dataFile(QStringLiteral("netscape_quirks.htm")));
    EXPECT_EQ(page->cBrowserSources->count(), 2);
    EXPECT_EQ(page->cBrowserSources->currentIndex(), 0);
    EXPECT_TRUE(page->cmdBrowserImport->isEnabled());
}

} // namespace

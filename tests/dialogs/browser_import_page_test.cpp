/*
 * Drives the browser page inside a real TfrmImport, from the list of found profiles through the
 * preview to the imported tree. Profiles must be put in the home folder before open(), because the
 * list is filled while the dialog is built, whereas a source is read only once showPage() brings
 * the page into view. Files can also be added with ChooseFile, which reads them at once if the
 * page is showing. Message boxes are answered and recorded by the test hook, so errors and
 * questions can be checked without a user.
 */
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

    // Builds the dialog on demand and not in the fixture, so that a test can prepare its profiles
    // first. A failed ASSERT leaves only this helper, not the calling test.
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

    // Declared before the dialog and therefore destroyed after it, so the hook is still in place
    // while the dialog goes away.
    TMessageBoxTestHook boxes;
    std::unique_ptr<TfrmImport> dialog;
    // Owned by the dialog; null until open() has run.
    TBrowserImportPage* page = nullptr;
};

TEST_F(BrowserImportPageTest, PreviewsTheFoundProfileWhenShownAndImportsItAfterTheQuestion)
{
    const QString path = lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Me"));
    open();
    ASSERT_EQ(page->cBrowserSources->count(), 1);
    // The entry joins the browser's name and the full path, which keeps several profiles of one
    // browser apart.
    EXPECT_EQ(page->cBrowserSources->itemText(0), QStringLiteral("Chromium  \u2014  ") + path);
    EXPECT_EQ(page->cBrowserbm->topLevelItemCount(), 0) << "nothing is read before the page is on view";

    showPage();
    ASSERT_EQ(page->cBrowserbm->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = page->cBrowserbm->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Chromium"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Bookmarks bar"));
    ASSERT_TRUE(page->cmdBrowserImport->isEnabled());

    // Cancel comes first because it leaves the dialog open, so the same button can be clicked
    // again and must ask again.
    boxes.answerWith(QMessageBox::Cancel);
    page->cmdBrowserImport->click();
    EXPECT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(dialog->isVisible()) << "a cancelled question imports nothing";

    boxes.answerWith(QMessageBox::Ok);
    page->cmdBrowserImport->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->ImportedTree());
    EXPECT_EQ(dialog->ImportedTree()->Title, QStringLiteral("Chromium"));
    // The tree starts at the browser, so the first child is the bookmarks bar and its first child
    // is the bookmark itself.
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
    // A picked file has no browser name, so its root is titled with the file name without the
    // extension.
    EXPECT_EQ(page->cBrowserbm->topLevelItem(0)->text(0), QStringLiteral("netscape_quirks"));
    EXPECT_TRUE(page->cmdBrowserImport->isEnabled());

    const QString broken = lhtest::currentHome().root() + QStringLiteral("/Bookmarks");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON stops before the value of "roots", so parsing has to fail.
    file.write("{\"roots\": ");
    file.close();
    page->ChooseFile(broken);
    // The failed file still gets an entry, but the preview of the good file is cleared, so nothing
    // on view could be imported by mistake.
    EXPECT_EQ(page->cBrowserSources->count(), 2);
    // One box in total: the good file picked earlier raised none.
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("Error"));
    EXPECT_TRUE(boxes.requests().at(0).text.startsWith(broken)) << boxes.requests().at(0).text.toStdString();
    EXPECT_EQ(page->cBrowserbm->topLevelItemCount(), 0);
    EXPECT_FALSE(page->cmdBrowserImport->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to show that it refuses
    // by itself.
    page->cmdBrowserImportClick();
    EXPECT_FALSE(dialog->ImportedTree());
    EXPECT_TRUE(dialog->isVisible());

    // Choosing the good file again shows it once more, without adding it twice.
    page->ChooseFile(lhtest::dataFile(QStringLiteral("netscape_quirks.htm")));
    EXPECT_EQ(page->cBrowserSources->count(), 2);
    // The path is matched with the existing entry, so the selection goes back to index 0 and the
    // count stays at 2.
    EXPECT_EQ(page->cBrowserSources->currentIndex(), 0);
    EXPECT_TRUE(page->cmdBrowserImport->isEnabled());
}

TEST_F(BrowserImportPageTest, AnEmptyFileIsCalledEmptyAndStaysMarkedInTheList)
{
    open();
    showPage();
    const QString empty = lhtest::currentHome().root() + QStringLiteral("/places.sqlite");
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing and closing again leaves a file of zero bytes.
    file.close();
    page->ChooseFile(empty);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().at(0).text, QStringLiteral("The file ") + empty + QStringLiteral(" is empty"));
    ASSERT_EQ(page->cBrowserSources->count(), 1);
    EXPECT_TRUE(page->cBrowserSources->itemText(0).endsWith(QStringLiteral(" (could not be read)")));
    EXPECT_FALSE(page->cBrowserSources->itemIcon(0).isNull());
    // The tooltip repeats the text of the box, so the reason can still be read after the box is
    // closed.
    EXPECT_EQ(page->cBrowserSources->itemData(0, Qt::ToolTipRole).toString(), boxes.requests().at(0).text);

    // Once it reads, the mark goes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bookmark HTML under a .sqlite name: it reads, so the extension alone does not decide the
    // format.
    file.write("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p><DT><A HREF=\"https://a.example/\">A</A>\n</DL>\n");
    file.close();
    page->ChooseFile(empty);
    EXPECT_FALSE(page->cBrowserSources->itemText(0).contains(QStringLiteral("could not be read")));
    EXPECT_TRUE(page->cBrowserSources->itemIcon(0).isNull());
}

TEST_F(BrowserImportPageTest, ALongPathLosesItsMiddleNotItsEnd)
{
    const QString folder = QStringLiteral("A rather long profile folder name that does not fit");
    lhtest::AddChromiumProfile(QStringLiteral("chromium"), folder, QStringLiteral("Me"));
    open();
    showPage();
    // Too narrow for the name and the path together, so ShownText has to shorten them. Both ends
    // must survive, the browser at the front and the file name at the back, with an ellipsis
    // (U+2026) between them.
    page->cBrowserSources->setFixedWidth(220);
    const QString shown = page->cBrowserSources->ShownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Chromium"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/Bookmarks"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
}

TEST_F(BrowserImportPageTest, WithNoProfileTheListSaysSo)
{
    open();
    showPage();
    ASSERT_EQ(page->cBrowserSources->count(), 0);
    // With no entry to show, ShownText falls back to the placeholder.
    EXPECT_EQ(page->cBrowserSources->ShownText(), QStringLiteral("No browser profiles found"));
}

} // namespace

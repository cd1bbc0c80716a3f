/*
 * Checks the bar that offers to bring in bookmarks from other browsers when the program starts
 * with an empty collection. Each test adds browser profiles, calls start(), and then reads the
 * bar's texts and buttons or clicks one. A source button opens the import dialog modally, so the
 * answers for that dialog and its message boxes are prepared before the click. Resetting app ends
 * the program, and the next start() runs it again on the same files.
 */
#include "dialogs/browser_import_page.h"
#include "dialogs/frm_import.h"
#include "mainwindow/browser_import_bar.h"
#include "mainwindow/browser_import_offer.h"
#include "settings/ini_file.h"
#include "store/my_bookmark.h"
#include "support/browser_profiles.h"
#include "support/database_fixture.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

class BrowserImportOfferTest : public lhtest::ShellTest {
protected:
    // Looked up afresh on each call, because app.reset() and start() replace the main form. It may
    // be used only after start() has given a form.
    TBrowserImportBar* bar() const { return app->MainForm()->BrowserImportOffer->Bar(); }
};

TEST_F(BrowserImportOfferTest, AFirstStartWithAProfileOffersItAndOneClickBringsItIn)
{
    lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Me"));
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->lBrowserImport->text(), QStringLiteral("Your collection is empty. Bring in your bookmarks from:"));
    // With a single profile the button shows just the browser's name. Two profiles of one browser
    // add the profile's name, as in "Chromium (Work)" in the next test.
    ASSERT_EQ(bar()->SourceButtons().size(), 1);
    EXPECT_EQ(bar()->SourceButtons().at(0)->text(), QStringLiteral("Chromium"));

    boxes->answerWith(QMessageBox::Ok);
    QString shownPage;
    // This has to be in place before the button is clicked, since the click returns only after the
    // dialog has closed. The page is noted before the import runs, to show that the dialog opened
    // on the browsers page by itself.
    whenModal<TfrmImport>([&shownPage](TfrmImport& dialog) {
        shownPage = dialog.pcImport->currentWidget()->objectName();
        dialog.tsBrowsers->cmdBrowserImport->click();
    });
    bar()->SourceButtons().at(0)->click();

    EXPECT_EQ(shownPage, QStringLiteral("tsBrowsers"));
    ASSERT_GT(form->Collection()->Count(), 0);
    EXPECT_EQ(form->Collection()->Items(0).Title, QStringLiteral("Chromium"));
    EXPECT_FALSE(bar()->isVisible()) << "the collection is no longer empty";
}

TEST_F(BrowserImportOfferTest, TheOtherBrowsersStayOfferedAndTheBarFitsANarrowWindow)
{
    lhtest::AddFirefoxProfile(QStringLiteral("default"), QStringLiteral("ab.default"));
    lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Default"), QStringLiteral("Me"));
    lhtest::AddChromiumProfile(QStringLiteral("chromium"), QStringLiteral("Profile 1"), QStringLiteral("Work"));
    lhtest::AddChromiumProfile(QStringLiteral("google-chrome"), QStringLiteral("Default"), QStringLiteral("Me"));
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    form->resize(760, 560);
    // The layout must take in the new width before any heights are read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar()->isVisible());
    ASSERT_EQ(bar()->SourceButtons().size(), 4);
    // The text has its own line; at 760 pixels it takes at most two.
    EXPECT_LE(bar()->lBrowserImport->height(), 2 * bar()->lBrowserImport->fontMetrics().lineSpacing() + 4);
    EXPECT_LE(bar()->sizeHint().height(), 4 * bar()->lBrowserImport->fontMetrics().lineSpacing() + 24);

    boxes->answerWith(QMessageBox::Ok);
    whenModal<TfrmImport>([](TfrmImport& dialog) { dialog.tsBrowsers->cmdBrowserImport->click(); });
    // The buttons are counted from 0 and Firefox comes first. The import removes only the button
    // of the profile used, so three of the four remain, and the text changes because the
    // collection is no longer empty.
    bar()->SourceButtons().at(1)->click(); // Chromium (Me)
    ASSERT_GT(form->Collection()->Count(), 0);
    EXPECT_TRUE(bar()->isVisible()) << "three browsers are still offered";
    QStringList left;
    for (const QPushButton* button : bar()->SourceButtons())
        left.append(button->text());
    EXPECT_EQ(left, (QStringList{"Firefox", "Chromium (Work)", "Google Chrome"}));
    EXPECT_EQ(bar()->lBrowserImport->text(), QStringLiteral("Bring in more bookmarks from:"));
}

TEST_F(BrowserImportOfferTest, NoThanksIsKeptAcrossARestart)
{
    lhtest::AddFirefoxProfile(QStringLiteral("default"), QStringLiteral("ab.default"));
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->SourceButtons().at(0)->text(), QStringLiteral("Firefox"));
    bar()->cmdNoThanks->click();
    EXPECT_FALSE(bar()->isVisible());
    // Read while the program is still running, so the refusal must be written at the click and not
    // only at the close.
    EXPECT_EQ(TIniFile(homeFile(QStringLiteral("linkhoard.ini"))).ReadString("global parameters", "OfferBrowserImport", ""),
              QStringLiteral("0"));

    app.reset();
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(bar()->isVisible());
}

TEST_F(BrowserImportOfferTest, NoBarWithBookmarksOrWithoutAProfile)
{
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(bar()->isVisible()) << "no profile";
    app.reset();

    lhtest::AddFirefoxProfile(QStringLiteral("default"), QStringLiteral("ab.default"));
    // The profile is there this time, so the stored category alone keeps the bar away.
    lhtest::SaveCategoryDatabase(homeFile(QStringLiteral("default.dat")), 1);
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(bar()->isVisible()) << "the collection holds a category";
}

} // namespace

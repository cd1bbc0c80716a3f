/*
 * Checks the import dialog as a whole: the order of its pages, the favorites folder field, the
 * background hotlist search and the button that opens the favorites folder. Prepared sources stand
 * in for the user's own files and browser, and launches are recorded instead of carried out. The
 * browser lookup and the hotlist search finish through signals, so the tests wait on a QSignalSpy
 * before they read the results.
 */
#include "dialogs/frm_import.h"

#include "dialogs/browser_import_page.h"
#include "dialogs/favorites_import_page.h"
#include "dialogs/hotlist_import_page.h"
#include "dialogs/import_preview.h"
#include "settings/options.h"
#include "support/fixture_files.h"
#include "support/import_sources.h"
#include "support/isolated_home.h"
#include "support/recording_launcher.h"
#include "system/registry_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FrmImportTest : public testing::Test {
protected:
    // Shows the dialog and waits for the hotlist search it starts.
    void showAndSearch()
    {
        // The spy must exist before show() starts the search, or a quick finish could be missed.
        // wait() runs the event loop for at most 10 seconds.
        QSignalSpy searched(dialog->tsOpera, &THotlistImportPage::searchFinished);
        dialog->show();
        ASSERT_TRUE(searched.wait(10000));
    }

    static QStringList topTitles(const QTreeWidget* tree)
    {
        QStringList titles;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            titles.append(tree->topLevelItem(i)->text(0));
        return titles;
    }

    // Must stay above the dialog: members are built in this order, so the prepared folders and
    // settings are in place when the dialog's constructor runs, and they outlive it.
    lhtest::ImportSources sources;
    std::unique_ptr<TfrmImport> dialog = std::make_unique<TfrmImport>();
};

TEST_F(FrmImportTest, ShowsTheBrowserTextsAndTakesFurtherPages)
{
    EXPECT_EQ(dialog->pcImport->currentWidget(), dialog->tsBrowsers) << "today's browsers come first";
    EXPECT_EQ(dialog->pcImport->indexOf(dialog->tsBrowsers), 0);
    // The lookup runs without the dialog being shown. Its signal arrives through the event loop,
    // so a spy set up after construction still catches it.
    QSignalSpy looked(dialog->tsIE, &TFavoritesImportPage::browserLookupFinished);
    ASSERT_TRUE(looked.wait(10000));
    EXPECT_EQ(dialog->tsIE->cIEver->text(), QStringLiteral("Fake Browser 1.2.3"));
    EXPECT_EQ(dialog->tsIE->cIEpath->text(), sources.browser);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(dialog->tsIE->lFavorites->text(), QStringLiteral("Favorites"));
    EXPECT_EQ(dialog->tsOpera->cmdFindOperaFiles->text(), QStringLiteral("Find Opera files"));

    auto* another = new QWidget;
    // Three pages are built in, at indexes 0 to 2, so the added one gets index 3 and the count
    // becomes 4.
    EXPECT_EQ(dialog->AddPage(another, QStringLiteral("Another")), 3);
    dialog->ShowPage(3);
    EXPECT_EQ(dialog->pcImport->currentWidget(), another);
    EXPECT_EQ(dialog->PageCount(), 4);
}

TEST_F(FrmImportTest, TheFavoritesPreviewFollowsTheFolderFieldWhenEditingEnds)
{
    showAndSearch();
    QLineEdit* field = dialog->tsIE->cIEfavpath;
    EXPECT_EQ(field->text(), sources.favorites);
    EXPECT_EQ(topTitles(dialog->tsIE->cIEbm), QStringList{QStringLiteral("News")});
    EXPECT_EQ(dialog->tsIE->cIEbm->topLevelItem(0)->child(0)->text(0), QStringLiteral("Daily"));

    const QString other = lhtest::currentHome().root() + QStringLiteral("/Other");
    lhtest::WriteFixtureFile(other + QStringLiteral("/Elsewhere.url"), "[InternetShortcut]\r\nURL=https://e.example/\r\n");
    // clear() and the typed keys change the text without ending the edit. Only Return does that,
    // and then the option and the preview follow together.
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, other);
    EXPECT_EQ(Options().FavoritesFolder, sources.favorites) << "not at every keystroke";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Options().FavoritesFolder, other);
    EXPECT_EQ(topTitles(dialog->tsIE->cIEbm), QStringList{QStringLiteral("Elsewhere")});

    field->setText(QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    // The field held three spaces, so blank means blank after trimming; the last good folder stays
    // in force.
    EXPECT_EQ(Options().FavoritesFolder, other) << "a blank field changes nothing";
}

TEST_F(FrmImportTest, TheSearchFillsTheFileListAndTheCount)
{
    showAndSearch();
    THotlistImportPage& page = *dialog->tsOpera;
    EXPECT_EQ(page.LabelCount->text(), QStringLiteral("Files found: 1"));
    EXPECT_EQ(page.cOperaFiles->currentText(), sources.hotlist);
    EXPECT_TRUE(page.cmdParseOperaFiles->isEnabled());
    EXPECT_EQ(topTitles(page.cOperabm), QStringList{QStringLiteral("root")});

    // Removing the only hotlist makes the second search come back empty, which shows that old
    // results are dropped and not added to.
    ASSERT_TRUE(QFile::remove(sources.hotlist));
    QSignalSpy searched(&page, &THotlistImportPage::searchFinished);
    page.cmdFindOperaFiles->click();
    // Checked straight after the click, before the event loop can deliver the end of the search;
    // the button comes back once searchFinished has been seen.
    EXPECT_FALSE(page.cmdFindOperaFiles->isEnabled()) << "one search at a time";
    ASSERT_TRUE(searched.wait(10000));
    EXPECT_EQ(page.LabelCount->text(), QStringLiteral("Files found: 0"));
    EXPECT_EQ(page.cOperaFiles->count(), 0);
    EXPECT_FALSE(page.cmdParseOperaFiles->isEnabled());
    EXPECT_TRUE(page.cmdFindOperaFiles->isEnabled());
    // Changes only the edit text and adds no entry, so the preview button must follow the text and
    // not the number of files found.
    page.cOperaFiles->setEditText(QStringLiteral("/somewhere/else.adr"));
    EXPECT_TRUE(page.cmdParseOperaFiles->isEnabled()) << "a typed path can be previewed";
}

TEST_F(FrmImportTest, ClosingWhileTheSearchRunsIsSafe)
{
    // 60 folders with 20 files each make 1200 hotlists, enough to keep the search busy while the
    // dialog is destroyed.
    for (int folder = 0; folder < 60; ++folder) {
        for (int file = 0; file < 20; ++file)
            lhtest::WriteFixtureFile(QStringLiteral("%1/f%2/h%3.adr").arg(sources.data).arg(folder).arg(file), "#URL\n#FOLDER\n");
    }
    dialog->show();
    EXPECT_TRUE(dialog->tsOpera->SearchRunning());
    dialog.reset();
    // Runs the event loop so that anything the search had queued for the destroyed dialog would be
    // delivered now.
    QTest::qWait(50);
}

TEST_F(FrmImportTest, OrganizeOpensTheDesktopsFavoritesFolderNotTheTypedOne)
{
    lhtest::RecordingLauncher launches;
    const QString desktopFolder = GetFavoritesFolder();
    ASSERT_FALSE(desktopFolder.isEmpty());
    // A folder other than the desktop's, so the recorded launch shows which of the two was used.
    dialog->tsIE->cIEfavpath->setText(QStringLiteral("/tmp"));
    QDir().mkpath(desktopFolder);
    dialog->tsIE->cmdIEOrganize->click();
    ASSERT_EQ(launches.launches.size(), 1);
    EXPECT_EQ(launches.launches[0].target, QUrl::fromLocalFile(desktopFolder).toString());

    QDir(desktopFolder).removeRecursively();
    dialog->tsIE->cmdIEOrganize->click();
    // The count is still the 1 from the first click, so the second click launched nothing.
    EXPECT_EQ(launches.launches.size(), 1) << "no folder, nothing to open";
}

} // namespace

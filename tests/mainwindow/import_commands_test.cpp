/*
 * Runs the import dialog on prepared favorites and hotlist sources and checks the records and tree
 * titles that come out of it. runImport triggers the command, shows the dialog, waits for the
 * hotlist search to end and then lets the test press buttons. Whatever belongs to the dialog is
 * read inside that lambda, while the collection and the tree are checked afterwards. The
 * collection starts with the single category "Mine", so a count of 1 means that nothing was
 * imported.
 */
#include "commands_fixture.h"

#include "dialogs/favorites_import_page.h"
#include "dialogs/frm_import.h"
#include "dialogs/hotlist_import_page.h"
#include "dialogs/import_preview.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "support/import_sources.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class ImportCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        sources = std::make_unique<lhtest::ImportSources>();
        addCategory(1, -1, QStringLiteral("Mine"));
        showCategory(1);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the sources go while the base fixture is still
        // in place.
        sources.reset();
        CommandsFixture::TearDown();
    }

    // Triggers the command and drives its dialog as a user would: shown, searched, then `act`.
    int runImport(const std::function<void(TfrmImport&)>& act)
    {
        TCommandDialogTestHook hook([&act](QDialog& dialog) {
            auto& import = static_cast<TfrmImport&>(dialog);
            // The spy has to exist before show(), because a signal sent earlier would not be
            // recorded.
            QSignalSpy searched(import.tsOpera, &THotlistImportPage::searchFinished);
            import.show();
            // wait() runs the event loop so the search can make progress, for ten seconds at most.
            // Without the wait a test could read an empty file list.
            EXPECT_TRUE(searched.wait(10000));
            act(import);
            return import.result();
        });
        command("mnuImport")->trigger();
        return hook.calls();
    }

    // Returns the first record with this title in index order, or null. The pointer leads into the
    // collection itself, so it is not to be freed.
    const TMyBookmarkItem* titled(const QString& title)
    {
        for (int i = 0; i < collection().Count(); ++i) {
            if (collection().Items(i).Title == title)
                return &collection().Items(i);
        }
        return nullptr;
    }

    std::unique_ptr<lhtest::ImportSources> sources;

    QStringList treeTopTitles()
    {
        QStringList titles;
        // Reads the model behind the visible tree and not the collection, so a missing refresh
        // after the import would show.
        const QAbstractItemModel* model = form->pnRoot->cRoots->model();
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->index(row, 0).data().toString());
        return titles;
    }
};

TEST_F(ImportCommandsTest, FavoritesImportAddsTheFolderTreeAndRefreshesTheTree)
{
    TMessageBoxTestHook boxes;
    boxes.answerWith(QMessageBox::Ok);
    QString preview;
    runImport([&preview](TfrmImport& d) {
        // Read before the click, as the preview belongs to the dialog and the import may close it.
        preview = d.tsIE->cIEbm->topLevelItem(0)->text(0) + QLatin1Char('/')
                  + d.tsIE->cIEbm->topLevelItem(0)->child(0)->text(0);
        d.tsIE->cmdIEImport->click();
    });

    EXPECT_EQ(preview, QStringLiteral("News/Daily"));
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Import ?"));
    const TMyBookmarkItem* top = titled(QStringLiteral("Internet Explorer"));
    const TMyBookmarkItem* news = titled(QStringLiteral("News"));
    const TMyBookmarkItem* daily = titled(QStringLiteral("Daily"));
    // Stops here if a record is missing, since the lines below go through the pointers.
    ASSERT_TRUE(top && news && daily);
    // The chain goes by ID: "Internet Explorer" at the top under -1, "News" under it and "Daily"
    // under "News".
    EXPECT_EQ(top->RootID, -1);
    EXPECT_EQ(top->Browser, QString());
    EXPECT_EQ(news->RootID, top->ID);
    EXPECT_EQ(news->Browser, QStringLiteral("0"));
    EXPECT_EQ(daily->RootID, news->ID);
    EXPECT_EQ(daily->URL, QStringLiteral("https://daily.example/"));
    EXPECT_TRUE(collection().Changed);
    EXPECT_TRUE(treeTopTitles().contains(QStringLiteral("Internet Explorer"))) << treeTopTitles().join(u',').toStdString();
}

TEST_F(ImportCommandsTest, HotlistImportFindsTheFileAndAddsItsTreeTwiceOver)
{
    Options().ConfirmDelete = false;
    TMessageBoxTestHook boxes;
    // The second round must add a separate tree: two top categories with different IDs, not one
    // merged or reused.
    for (int round = 0; round < 2; ++round) {
        QString count;
        QString previewRoot;
        runImport([&](TfrmImport& d) {
            count = d.tsOpera->LabelCount->text();
            const QTreeWidgetItem* root = d.tsOpera->cOperabm->topLevelItem(0);
            previewRoot = root->text(0) + QLatin1Char('>') + root->child(0)->text(0) + QLatin1Char('>')
                          + root->child(0)->child(0)->text(0);
            EXPECT_TRUE(root->isExpanded());
            d.tsOpera->cmdOpearImport->click();
        });
        EXPECT_EQ(count, QStringLiteral("Files found: 1"));
        EXPECT_EQ(previewRoot, QStringLiteral("root>Work>Wiki (https://wiki.example/)"));
    }

    EXPECT_TRUE(boxes.requests().isEmpty());
    QList<int> tops;
    for (int i = 0; i < collection().Count(); ++i) {
        if (collection().Items(i).Title == QStringLiteral("Opera HotList"))
            tops.append(collection().Items(i).ID);
    }
    ASSERT_EQ(tops.size(), 2);
    EXPECT_NE(tops[0], tops[1]);
    const TMyBookmarkItem* wiki = titled(QStringLiteral("Wiki"));
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(wiki->Note, QStringLiteral("Team notes"));
    EXPECT_EQ(wiki->Browser, QStringLiteral("0"));
    EXPECT_EQ(treeTopTitles().count(QStringLiteral("Opera HotList")), 2);
}

TEST_F(ImportCommandsTest, CancellingTheConfirmationImportsNothingAndKeepsTheDialogOpen)
{
    TMessageBoxTestHook boxes;
    boxes.answerWith(QMessageBox::Cancel);
    bool stillOpen = false;
    // One press on each page gives two questions, both answered with Cancel.
    runImport([&stillOpen](TfrmImport& d) {
        d.tsIE->cmdIEImport->click();
        d.tsOpera->cmdOpearImport->click();
        stillOpen = d.isVisible();
    });
    EXPECT_EQ(boxes.requests().size(), 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(collection().Count(), 1);
    EXPECT_FALSE(collection().Changed);
}

TEST_F(ImportCommandsTest, AHotlistThatCannotBeOpenedIsReportedAndNothingIsCreated)
{
    Options().ConfirmDelete = false;
    const QString missing = lhtest::currentHome().root() + QStringLiteral("/gone.adr");
    TMessageBoxTestHook boxes;
    bool stillOpen = false;
    runImport([&](TfrmImport& d) {
        // The path is typed in by hand and the test creates no file for it, so the error appears
        // on opening. The box has to name both the path and the system's reason.
        d.tsOpera->cOperaFiles->setEditText(missing);
        d.tsOpera->cmdOpearImport->click();
        stillOpen = d.isVisible();
    });
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(boxes.requests()[0].text.contains(missing));
    EXPECT_TRUE(boxes.requests()[0].text.contains(QStringLiteral("No such file")));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(collection().Count(), 1);
    EXPECT_FALSE(collection().Changed);
}

TEST_F(ImportCommandsTest, ASourceWithNothingInItSaysSoAndCreatesNothing)
{
    Options().ConfirmDelete = false;
    const QString noFolder = lhtest::currentHome().root() + QStringLiteral("/no favorites here");
    TMessageBoxTestHook boxes;
    bool stillOpen = false;
    runImport([&](TfrmImport& d) {
        // Neither page has a source to read: the folder does not exist and the file field is
        // empty. With the question turned off, the two boxes recorded are the two messages, in the
        // order of the presses.
        d.tsIE->cIEfavpath->setText(noFolder);
        d.tsIE->cmdIEImport->click();
        d.tsOpera->cOperaFiles->setEditText(QString());
        d.tsOpera->cmdOpearImport->click();
        stillOpen = d.isVisible();
    });
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("There is nothing to import: ") + noFolder
                                            + QStringLiteral(" holds no bookmarks"));
    EXPECT_EQ(boxes.requests()[1].text, QStringLiteral("No file is chosen"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(collection().Count(), 1) << "no empty \"Internet Explorer\" category";
    EXPECT_FALSE(collection().Changed);
}

} // namespace

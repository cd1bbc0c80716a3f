/*
 * Triggers the bookmark commands of the main window on a small collection and checks the records,
 * the list and the selection afterwards. A new page reaches the add dialog in two ways, by the add
 * command or by the MsgAddPage message, and both take it from the hand-over file, whose first line
 * is the title and whose second is the address. Dialogs and message boxes are answered by hooks,
 * which must exist before the command is triggered, because the command returns only after its
 * dialog is answered. Several tests turn on when the hand-over file is deleted, since a page that
 * is not taken must stay in it.
 */
#include "commands_fixture.h"

#include "dialogs/frm_item.h"
#include "dialogs/frm_root_ex.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "platform/app_message_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

namespace {

// Bookmarks 5, 7 and 9 stand in rows 0, 1 and 2 of category 3. A new record gets the highest ID
// plus 2, so the first one added here is 11.
class BookmarkCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("News"));
        addBookmark(5, 3, QStringLiteral("a"));
        addBookmark(7, 3, QStringLiteral("b"));
        addBookmark(9, 3, QStringLiteral("c"));
    }

    // Replaces whatever the file held. The QFile closes at the end of the function, so the bytes
    // are written out before a command reads them.
    void writeHandOver(const QByteArray& bytes)
    {
        QFile file(Options().HandOverFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Answers the bookmark dialog: records what it showed, lets the test change it, OK.
    struct Seen {
        QString caption, title, url;
        // Starts as true, so a check for an unticked box fails if the dialog never came up.
        bool canOpenTicked = true;
        int calls = 0;
    };
    // Keeps a reference to seen, which therefore has to outlive the hook, but its own copy of
    // change. The fields are recorded before change runs, so they show what the command put into
    // the dialog.
    TCommandDialogTestHook::Answerer answerItem(Seen& seen, std::function<void(TfrmItem&)> change = {})
    {
        return [&seen, change](QDialog& dialog) {
            auto& item = static_cast<TfrmItem&>(dialog);
            ++seen.calls;
            seen.caption = item.windowTitle();
            seen.title = item.cTitle->text();
            seen.url = item.cURL->text();
            seen.canOpenTicked = item.cCanOpen->isChecked();
            if (change)
                change(item);
            return int(QDialog::Accepted);
        };
    }

    QList<int> selectedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : form->pnItem->cItems->selectionModel()->selectedRows())
            rows.append(index.row());
        // Qt promises no order for the selected rows, so they are sorted to compare with a fixed
        // list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(BookmarkCommandsTest, AddTakesTheHandedOverPageAndDeletesTheFile)
{
    showCategory(3);
    writeHandOver("My page\r\nhttp://example.org/page\r\n");
    Seen seen;
    TCommandDialogTestHook hook(answerItem(seen, [](TfrmItem& d) { d.cRating->setCurrentIndex(3); }));
    command("cmdItemAdd")->trigger();

    EXPECT_EQ(seen.caption, QStringLiteral("News : Add"));
    EXPECT_EQ(seen.title, QStringLiteral("My page"));
    EXPECT_EQ(seen.url, QStringLiteral("http://example.org/page"));
    // The box has the opposite sense of the record's field: unticked here gives CanOpen true in
    // the stored bookmark below.
    EXPECT_FALSE(seen.canOpenTicked);
    EXPECT_FALSE(QFile::exists(Options().HandOverFile));

    // The highest ID was 9, so the new bookmark is 11.
    const TMyBookmarkItem* added = record(11);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->RootType, 1);
    EXPECT_EQ(added->RootID, 3);
    EXPECT_EQ(added->Title, QStringLiteral("My page"));
    EXPECT_EQ(added->URL, QStringLiteral("http://example.org/page"));
    // The browser is stored as the text of the list's index, while the rating is stored as a
    // number.
    EXPECT_EQ(added->Browser, QStringLiteral("0"));
    EXPECT_EQ(added->Rating, 3);
    EXPECT_EQ(added->SiteStatus, -1);
    EXPECT_EQ(added->Visits, 0);
    EXPECT_EQ(added->vsStyle, QStringLiteral("000"));
    EXPECT_TRUE(added->CanOpen);
    EXPECT_TRUE(added->UseProxy);
    EXPECT_TRUE(collection().Changed);
    // The list must show the new row and select it without a call to showCategory().
    EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), 4);
    EXPECT_EQ(form->SelectedBookmarkID(), 11);
}

TEST_F(BookmarkCommandsTest, OneLineHandOverFillsOnlyTheAddress)
{
    showCategory(3);
    // The line break at the end does not make a second line, so the single line is read as the
    // address and the title stays empty.
    writeHandOver("http://example.org/only\r\n");
    Seen seen;
    TCommandDialogTestHook hook([&seen](QDialog& d) {
        seen.title = static_cast<TfrmItem&>(d).cTitle->text();
        seen.url = static_cast<TfrmItem&>(d).cURL->text();
        return int(QDialog::Rejected);
    });
    command("mnuItemAdd")->trigger();
    EXPECT_TRUE(seen.title.isEmpty());
    EXPECT_EQ(seen.url, QStringLiteral("http://example.org/only"));
    // Taken even though the dialog was cancelled.
    EXPECT_FALSE(QFile::exists(Options().HandOverFile));
    EXPECT_EQ(collection().BookmarkCount(), 3);
    EXPECT_FALSE(collection().Changed);
}

TEST_F(BookmarkCommandsTest, AddPageMessageNeedsTheFileAndAsksForAMissingCategory)
{
    Seen seen;
    int choosers = 0;
    int choose = -1; // the chooser's answer: a category, or -1 to cancel
    // Two kinds of dialog come through this one hook. The cast tells the category chooser from the
    // bookmark dialog, which is passed on to answerItem(). The variable choose is read at each
    // call, so the test can alter the answer between messages.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        if (auto* chooser = qobject_cast<TfrmRootEx*>(&dialog)) {
            ++choosers;
            if (choose < 0)
                return int(QDialog::Rejected);
            chooser->SelectCategoryByID(choose);
            return int(QDialog::Accepted);
        }
        return answerItem(seen)(dialog);
    });
    showCategory(3);
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    EXPECT_EQ(seen.calls, 0);  // no hand-over file

    // Without a selected category the chooser asks; cancelled, the page waits in its file.
    showCategory(-1);
    writeHandOver("T\r\nhttp://example.org/t\r\n");
    // The chooser is cancelled before the bookmark dialog is reached, so the file must not have
    // been deleted yet.
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(QFile::exists(Options().HandOverFile));

    // Picked, the category becomes the current one and takes the page.
    addCategory(13, -1, QStringLiteral("Later"));
    showCategory(-1);
    choose = 13;
    // No new file is written: this is the page left waiting by the cancelled chooser.
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    EXPECT_EQ(choosers, 2);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.caption, QStringLiteral("Later : Add"));
    EXPECT_EQ(seen.url, QStringLiteral("http://example.org/t"));
    EXPECT_EQ(form->SelectedCategoryID(), 13);
    // Category 13 was the highest ID, so the page is stored as 15.
    ASSERT_NE(record(15), nullptr);
    EXPECT_EQ(record(15)->RootID, 13);

    // The add command itself, with no category and nothing handed over, does nothing.
    showCategory(-1);
    // The page was taken by the last message, so the file is gone. Unlike the message, the command
    // does not bring up the chooser.
    command("cmdItemAdd")->trigger();
    EXPECT_EQ(choosers, 2);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(BookmarkCommandsTest, ASecondPageWaitsWhileTheFirstOnesDialogIsOpen)
{
    showCategory(3);
    QStringList urls;
    // The first call plays a second page arriving while the first dialog is still open: it writes
    // the file and sends the message from inside the answer.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        urls.append(static_cast<TfrmItem&>(dialog).cURL->text());
        if (urls.size() == 1) {
            // The first page must be off the file by now. If the file were deleted only when the
            // dialog closes, this second page would be lost with it.
            writeHandOver("Second\r\nhttp://example.org/second\r\n");
            form->HandleAppMessage(TAppMessageServer::MsgAddPage);
        }
        return int(QDialog::Accepted);
    });
    writeHandOver("First\r\nhttp://example.org/first\r\n");
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    // The inner message came back without a dialog, and its page is still in the file.
    EXPECT_EQ(urls, QStringList{"http://example.org/first"}) << "no second dialog over the first";
    EXPECT_TRUE(QFile::exists(Options().HandOverFile));

    // Once the first dialog is closed, the second page has its own.
    QElapsedTimer clock;
    clock.start();
    // The waiting page is picked up from the event loop, so events are run until its dialog has
    // come, for 3 seconds at most.
    while (urls.size() < 2 && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(urls, (QStringList{"http://example.org/first", "http://example.org/second"}));
    // The three bookmarks of the fixture and the two pages.
    EXPECT_EQ(collection().BookmarkCount(), 5);
}

// Adds no records to the base fixture, so the collection has no category and the chooser would
// have nothing to offer.
class EmptyCollectionAddTest : public lhtest::CommandsFixture {};

TEST_F(EmptyCollectionAddTest, APageBeforeAnyCategoryOffersAnInboxMadeOnlyWhenConfirmed)
{
    QFile file(Options().HandOverFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Page\r\nhttp://example.org/p\r\n");
    // Closed by hand, because this object lives to the end of the test and is opened again for the
    // second hand-over.
    file.close();
    showCategory(-1);

    TMessageBoxTestHook boxes;
    boxes.answerWith(QMessageBox::Cancel);
    // Captured by reference in the hook, so the test can turn the answer from cancel to OK between
    // two messages.
    int dialogAnswer = QDialog::Rejected;
    QString caption;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        return dialogAnswer;
    });
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].text,
              QStringLiteral("No category exists yet. Make the category Inbox and add the page to it?"));
    EXPECT_EQ(hook.calls(), 0);
    EXPECT_TRUE(QFile::exists(Options().HandOverFile)) << "declined: the page waits";

    // Accepted, but the page's dialog cancelled: no category is left behind.
    boxes.answerWith(QMessageBox::Ok);
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    // The box was confirmed and the dialog opened under the name Inbox, although that category
    // must not remain once the dialog is cancelled.
    EXPECT_EQ(hook.calls(), 1);
    EXPECT_EQ(caption, QStringLiteral("Inbox : Add"));
    EXPECT_EQ(collection().CategoryCount(), 0);

    // The cancelled dialog has used up the file, so the page is handed over once more.
    file.open(QIODevice::WriteOnly);
    file.write("Page\r\nhttp://example.org/p\r\n");
    file.close();
    dialogAnswer = QDialog::Accepted;
    form->HandleAppMessage(TAppMessageServer::MsgAddPage);
    ASSERT_EQ(collection().CategoryCount(), 1);
    // The ID comes from the selection and is not assumed; it must be 0 or higher before record()
    // is asked for it, as -1 means that nothing is selected.
    const int inbox = form->SelectedCategoryID();
    ASSERT_GE(inbox, 0);
    EXPECT_EQ(record(inbox)->Title, QStringLiteral("Inbox"));
    EXPECT_EQ(collection().BookmarkCount(), 1);
    EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), 1);
    EXPECT_EQ(record(form->SelectedBookmarkID())->URL, QStringLiteral("http://example.org/p"));
}

TEST_F(BookmarkCommandsTest, DoNotOpenBoxRoundTrips)
{
    // Both states are needed: with one alone, a box that ignored the record would still pass.
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        showCategory(3);
        Seen seen;
        {
            // The hook lives in its own block, so it is gone before the one for the edit dialog is
            // set up.
            TCommandDialogTestHook hook(answerItem(seen, [ticked](TfrmItem& d) {
                d.cTitle->setText(QStringLiteral("new"));
                d.cCanOpen->setChecked(ticked);
            }));
            command("cmdItemAdd")->trigger();
        }
        // A new record goes to the end of the collection, which gives its ID in either round.
        const qint32 id = collection().Items(collection().Count() - 1).ID;
        EXPECT_EQ(record(id)->CanOpen, !ticked);

        ASSERT_TRUE(form->pnItem->SelectBookmarkByID(id));
        Seen edit;
        // Cancels, so this dialog only reads back what the add command stored.
        TCommandDialogTestHook hook([&edit](QDialog& d) {
            edit.canOpenTicked = static_cast<TfrmItem&>(d).cCanOpen->isChecked();
            return int(QDialog::Rejected);
        });
        command("cmdItemEdit")->trigger();
        EXPECT_EQ(edit.canOpenTicked, ticked);
    }
}

TEST_F(BookmarkCommandsTest, PropertiesStoreTheDialogAndKeepTheVisits)
{
    // Read again after the command through the same reference, so the edit has to change this
    // record in place.
    TMyBookmarkItem& b = *record(7);
    b.Visits = 4;
    // Small fixed times: a fresh Modified is larger than 100, and a Created that was left alone is
    // still 50.
    b.Modified = 100.0;
    b.Created = 50.0;
    showCategory(3);
    ASSERT_TRUE(form->pnItem->SelectBookmarkByID(7));
    Seen seen;
    TCommandDialogTestHook hook(answerItem(seen, [](TfrmItem& d) {
        d.cTitle->setText(QStringLiteral("renamed"));
        d.cRating->setCurrentIndex(2);
        d.cBrowser->setCurrentIndex(2);
        // Typed on purpose: the visits shown in the dialog must not be written back, so the record
        // keeps 4.
        d.cVisits->setText(QStringLiteral("99"));
    }));
    command("mnuItemProperties")->trigger();

    EXPECT_EQ(seen.caption, QStringLiteral("News : Edit : b"));
    EXPECT_EQ(seen.url, QStringLiteral("http://example.org/7"));
    EXPECT_EQ(b.Title, QStringLiteral("renamed"));
    EXPECT_EQ(b.Rating, 2);
    EXPECT_EQ(b.Browser, QStringLiteral("2"));
    EXPECT_EQ(b.Visits, 4);
    EXPECT_EQ(b.Created, 50.0);
    EXPECT_GT(b.Modified, 100.0);
    EXPECT_TRUE(collection().Changed);
    // The list must show the new title too, not just the record.
    const QModelIndex row = form->pnItem->cItems->currentIndex();
    EXPECT_EQ(form->pnItem->NodeData(row)->Title, QStringLiteral("renamed"));
}

TEST_F(BookmarkCommandsTest, DeleteRemovesTheSelectedRowsAfterConfirmation)
{
    showCategory(3);
    QItemSelectionModel* selection = form->pnItem->cItems->selectionModel();
    QAbstractItemModel* model = form->pnItem->cItems->model();
    // Rows 0 and 2, bookmarks 5 and 9, with a gap between them. Deleting by row number from the
    // top would go wrong: once row 0 is gone, bookmark 9 is in row 1.
    selection->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        TMessageBoxTestHook boxes;
        boxes.answerWith(QMessageBox::Cancel);
        command("cmdItemDel")->trigger();
        ASSERT_EQ(boxes.requests().size(), 1);
        // The question depends on the number of rows: for several it gives the count and the
        // category, for one the bookmark's title, as checked further down.
        EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Delete 2 bookmarks from the category \"News\"?"));
        EXPECT_EQ(collection().BookmarkCount(), 3);

        boxes.answerWith(QMessageBox::Ok);
        // The cancelled command must have kept both rows selected, since nothing selects them
        // again before this.
        command("mnuItemDelete")->trigger();
    }
    EXPECT_EQ(record(5), nullptr);
    EXPECT_EQ(record(9), nullptr);
    EXPECT_NE(record(7), nullptr);
    EXPECT_TRUE(collection().Changed);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(form->StatusPanelText(0).contains(QStringLiteral("Bookmarks : 1")));

    form->pnItem->SelectBookmarkByID(7);
    {
        TMessageBoxTestHook boxes;
        boxes.answerWith(QMessageBox::Cancel);
        command("cmdItemDel")->trigger();
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Delete the bookmark \"b\"?"));
    }

    Options().ConfirmDelete = false;
    TMessageBoxTestHook boxes;
    // Bookmark 7 is still selected after the cancelled question, so it goes at once and the
    // collection has no bookmarks left.
    command("cmdItemDel")->trigger();
    EXPECT_TRUE(boxes.requests().isEmpty());
    EXPECT_EQ(collection().BookmarkCount(), 0);
}

TEST_F(BookmarkCommandsTest, SelectionCommandsAndCopyURL)
{
    showCategory(3);
    command("mnuItemSelectAll")->trigger();
    EXPECT_EQ(selectedRows(), (QList<int>{0, 1, 2}));

    // Selects row 1 alone in place of all three. Inverting gives rows 0 and 2, inverting again
    // gives row 1, so the address copied below is that of bookmark 7.
    form->pnItem->SelectBookmarkByID(7);
    command("mnuInvertselection")->trigger();
    EXPECT_EQ(selectedRows(), (QList<int>{0, 2}));
    command("mnuInvertselection")->trigger();
    EXPECT_EQ(selectedRows(), (QList<int>{1}));

    command("mnuItemCopyURL")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://example.org/7"));
}

} // namespace

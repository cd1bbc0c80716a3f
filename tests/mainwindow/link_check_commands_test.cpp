/*
 * Runs link checks from the main window against a local HTTP server and follows each result into
 * the record, the list, the counters and the notices. A command starts one check per row, raises
 * FChecksStarted and marks the record as being checked; answers arrive later through the event
 * loop, raise FChecksFinished and, once the two agree, lead to one notice and a reset to zero. The
 * tests therefore look at the running state right after the trigger and at results only after a
 * wait. Later ones save, close, delete or switch the database while checks still run.
 */
#include "commands_fixture.h"

#include "dialogs/message_box.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/database_commands.h"
#include "mainwindow/link_check_commands.h"
#include "support/http_test_server.h"
#include "system/status_text.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTest>

namespace {

using lhtest::HttpTestRoute;
using lhtest::HttpTestServer;

const QByteArray kPage = "<html><head><title>Alpha page</title>"
                         "<meta name=\"keywords\" content=\"alpha, beta\">"
                         "<meta name=\"description\" content=\"About alpha\"></head><body>x</body></html>";

// The real window and its real checker against a local server: /page answers with kPage,
// /slow with a page that takes a while, /hang never answers, anything else is 404.
class LinkCheckTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        // Turned off for these tests so a check starts without a question; the test that needs the
        // question turns it on again.
        Options().ConfirmDelete = false;
        Options().ConfirmExit = false;
        Options().UpdateTitle = true;
        Options().UpdateProperties = true;
        Options().AppFile = homeFile("links.dat");
        Options().AppFolder = lhtest::currentHome().appHome() + QLatin1Char('/'); // the close writes the settings there
        server.setPage("/page", kPage);
        HttpTestRoute slow;
        slow.chunks = {"<html><title>Slow</title>", "</html>"};
        // The second chunk comes after a pause, which leaves time to change the window while the
        // answer is under way.
        slow.chunkDelayMs = 400;
        server.setRoute("/slow", slow);
        HttpTestRoute hang;
        hang.hang = HttpTestRoute::Hang::BeforeStatus;
        server.setRoute("/hang", hang);
        addCategory(3, -1, QStringLiteral("News"));
        addCategory(4, -1, QStringLiteral("Other"));
        for (int id : {5, 7, 9}) {
            // A size no page here has, so a test can tell an old size that was kept or moved to
            // SizeAgo from a new one.
            addBookmark(id, 3, QStringLiteral("b%1").arg(id)).Size = 77;
            point(id, "/page");
        }
        collection().Changed = false;
        progress = {};
        QObject::connect(checks(), &TLinkCheckCommands::progressShown,
                         [this](const QString& line) { progress.append(line); });
    }

    static QString homeFile(const char* name) { return QDir(lhtest::currentHome().appHome()).filePath(QString::fromLatin1(name)); }
    TLinkCheckCommands* checks() { return form->findChild<TLinkCheckCommands*>(); }
    void point(int id, const char* path) { record(id)->URL = server.url(QString::fromLatin1(path)); }

    // The IDs must belong to the category shown, as rows are looked up in its list; call
    // showCategory first. The old selection is cleared, then each row is added to the new one.
    void selectRows(const QList<int>& ids)
    {
        QItemSelectionModel* selection = form->pnItem->cItems->selectionModel();
        selection->clearSelection();
        for (int id : ids) {
            const int row = form->pnItem->model()->rowOfID(id);
            selection->select(form->pnItem->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Gives the text the list shows, while record() gives what is stored; checking both reveals a
    // list that was not refreshed.
    QString rowText(int id, int column)
    {
        TBookmarkListModel* model = form->pnItem->model();
        return model->index(model->rowOfID(id), column).data().toString();
    }
    // Counts from the start of the test. waitForCompletion() therefore returns at once if a notice
    // is already there, and tests that expect exactly one wait a little longer before they count.
    int completionNotices() const { return int(noticeTexts().count(QStringLiteral("The checking is completed"))); }
    // The counters agree when nothing is under way, as both go back to zero after a run.
    bool running() const { return form->FChecksStarted != form->FChecksFinished; }
    bool waitForCompletion(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return completionNotices() > 0; }, ms);
    }

    HttpTestServer server;
    QStringList progress;
};

TEST_F(LinkCheckTest, SelectionOfThreeCountsUpToThreeAndStoresWhatItFound)
{
    QFile local(homeFile("notes.txt"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("twelve bytes");
    local.close();
    point(5, "/page");
    point(7, "/missing");
    record(9)->URL = local.fileName();
    showCategory(3);
    selectRows({5, 7, 9});

    command("mnuItemCheck")->trigger();
    // Looked at before the test lets the event loop run, while all three checks are still open.
    EXPECT_EQ(form->FChecksStarted, 3);
    EXPECT_EQ(record(5)->SiteStatus, StatusChecking);
    EXPECT_EQ(rowText(5, TBookmarkListModel::Status), StatusText(StatusChecking));
    ASSERT_TRUE(waitForCompletion());

    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(progress.first().startsWith(QStringLiteral("(0/3) "))) << progress.first().toStdString();
    EXPECT_TRUE(progress.last().startsWith(QStringLiteral("(3/3) "))) << progress.last().toStdString();
    // Time for a second notice to turn up, if one were sent per bookmark or per answer.
    QTest::qWait(200);
    EXPECT_EQ(completionNotices(), 1);
    EXPECT_EQ(form->FChecksStarted, 0);
    EXPECT_EQ(form->FChecksFinished, 0);
    EXPECT_TRUE(form->StatusPanelText(0).startsWith(QStringLiteral("Folders : 2, Bookmarks : 3")));

    // The page: status, size, title, keywords, its description as the note.
    EXPECT_EQ(record(5)->SiteStatus, 200);
    EXPECT_EQ(record(5)->Title, QStringLiteral("Alpha page"));
    EXPECT_EQ(record(5)->Keywords, QStringLiteral("alpha, beta"));
    EXPECT_EQ(record(5)->Note, QStringLiteral("About alpha"));
    EXPECT_EQ(record(5)->Size, kPage.size());
    // The size known before moves to SizeAgo when the new one is stored, for the error answer
    // below as well.
    EXPECT_EQ(record(5)->SizeAgo, 77);
    EXPECT_EQ(rowText(5, TBookmarkListModel::Title), QStringLiteral("Alpha page"));
    EXPECT_EQ(rowText(5, TBookmarkListModel::Status), StatusText(200));
    // An error answer: its code, no size, nothing else taken.
    EXPECT_EQ(record(7)->SiteStatus, 404);
    EXPECT_EQ(record(7)->Title, QStringLiteral("b7"));
    EXPECT_EQ(record(7)->Size, 0);
    EXPECT_EQ(record(7)->SizeAgo, 77);
    EXPECT_EQ(rowText(7, TBookmarkListModel::Status), StatusText(404));
    // A local file: 200, its size, its name as the title.
    EXPECT_EQ(record(9)->SiteStatus, 200);
    EXPECT_EQ(record(9)->Size, 12);
    EXPECT_EQ(record(9)->Title, QStringLiteral("notes.txt"));
    EXPECT_FALSE(collection().Changed) << "a check is no edit of the user";
}

TEST_F(LinkCheckTest, AllRowsWithUpdatesOffTakeOnlyStatusAndSize)
{
    Options().UpdateTitle = false;
    Options().UpdateProperties = false;
    showCategory(3);

    command("cmdCheckItems")->trigger();
    EXPECT_EQ(form->FChecksStarted, 3);
    ASSERT_TRUE(waitForCompletion());
    // The page does offer a title, keywords and a description, so their absence here is due to the
    // two options.
    for (int id : {5, 7, 9}) {
        EXPECT_EQ(record(id)->SiteStatus, 200);
        EXPECT_EQ(record(id)->Size, kPage.size());
        EXPECT_EQ(record(id)->Title, QStringLiteral("b%1").arg(id));
        EXPECT_TRUE(record(id)->Keywords.isEmpty());
        EXPECT_TRUE(record(id)->Note.isEmpty());
    }
}

TEST_F(LinkCheckTest, ConfirmDeleteAsksFirstAndCancelStartsNothing)
{
    Options().ConfirmDelete = true;
    showCategory(3);
    TMessageBoxTestHook boxes;
    boxes.answerWith(QMessageBox::Cancel);
    command("cmdCheckItems")->trigger();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Total 3. Check the links?"));
    // A wait before the empty request list is checked, as a wrongly started check would need a
    // moment to reach the server.
    QTest::qWait(200);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(form->FChecksStarted, 0);
    EXPECT_EQ(record(5)->SiteStatus, -1);

    selectRows({7, 9});
    boxes.answerWith(QMessageBox::Ok);
    command("mnuItemCheck")->trigger();
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("Total 2. Check the links?"));
    EXPECT_EQ(form->FChecksStarted, 2);
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(record(7)->SiteStatus, 200);
    EXPECT_EQ(record(5)->SiteStatus, -1);
}

TEST_F(LinkCheckTest, OverlappingRunsShareTheCountersAndNotifyOnce)
{
    point(5, "/slow");
    showCategory(3);
    selectRows({5});
    command("mnuItemCheck")->trigger();
    selectRows({7, 9});
    command("mnuItemCheck")->trigger();
    // One check from the first run plus two from the second. After 7 and 9 finish the count stands
    // at 2 of 3, so no notice is due until the slow page ends.
    EXPECT_EQ(form->FChecksStarted, 3);

    ASSERT_TRUE(QTest::qWaitFor([this] { return record(9)->SiteStatus == 200 && record(7)->SiteStatus == 200; }, 5000));
    EXPECT_EQ(completionNotices(), 0) << "the first run is still going";
    ASSERT_TRUE(waitForCompletion());
    QTest::qWait(200);
    EXPECT_EQ(completionNotices(), 1);
    EXPECT_TRUE(progress.last().startsWith(QStringLiteral("(3/3) "))) << progress.last().toStdString();
    EXPECT_EQ(record(5)->Title, QStringLiteral("Slow"));
}

TEST_F(LinkCheckTest, ABookmarkNoLongerListedGetsOnlyItsStatus)
{
    point(5, "/slow");
    showCategory(3);
    selectRows({5});
    command("mnuItemCheck")->trigger();
    // Category 4 replaces the list while the check runs. The status 200 is still stored, but title
    // and size stay at b5 and 77 although the page has a title.
    showCategory(4);
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(record(5)->SiteStatus, 200);
    EXPECT_EQ(record(5)->Title, QStringLiteral("b5"));
    EXPECT_EQ(record(5)->Size, 77);
}

TEST_F(LinkCheckTest, ASaveDuringTheRunWritesTheEarlierStatus)
{
    point(5, "/hang");
    // The status from before the check, which the saved file must contain in place of the
    // temporary checking mark.
    record(5)->SiteStatus = 301;
    showCategory(3);
    selectRows({5});
    command("mnuItemCheck")->trigger();
    // A check does not mark the collection as changed, so the flag is set by hand to give the save
    // something to write.
    collection().Changed = true;
    command("mnuSave")->trigger();
    ASSERT_FALSE(collection().Changed);

    TMyBookmark saved;
    ASSERT_EQ(saved.LoadFromFile(Options().AppFile, Options().DatabaseKey), TLoadStatus::Loaded);
    EXPECT_EQ(saved.Items(saved.IndexOfID(5)).SiteStatus, 301);
    EXPECT_EQ(record(5)->SiteStatus, StatusChecking) << "the window still shows the running check";
    EXPECT_EQ(rowText(5, TBookmarkListModel::Status), StatusText(StatusChecking));
    EXPECT_TRUE(running());
}

TEST_F(LinkCheckTest, CloseWhileChecksRunAsksAndOnOkStopsThemWithTheirEarlierStatus)
{
    Options().AlwaysSaveOnExit = true;
    point(5, "/hang");
    record(5)->SiteStatus = 301;
    showCategory(3);
    command("cmdCheckItems")->trigger();
    // Waits until 7 has its answer while 5 hangs, so the close meets a finished check and an open
    // one: the first keeps 200, the second goes back to 301.
    ASSERT_TRUE(QTest::qWaitFor([this] { return record(7)->SiteStatus == 200; }, 5000));
    collection().Changed = true;
    form->show();

    TMessageBoxTestHook boxes;
    boxes.answerWith(QMessageBox::Cancel);
    EXPECT_FALSE(form->close());
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("The checking is still running. Close TW Linkhoard?"));
    EXPECT_TRUE(running()) << "Cancel leaves the checks alone";

    boxes.answerWith(QMessageBox::Ok);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(running());
    EXPECT_EQ(record(5)->SiteStatus, 301);
    EXPECT_EQ(record(7)->SiteStatus, 200);
    TMyBookmark saved;
    ASSERT_EQ(saved.LoadFromFile(Options().AppFile, Options().DatabaseKey), TLoadStatus::Loaded);
    EXPECT_EQ(saved.Items(saved.IndexOfID(5)).SiteStatus, 301);
    EXPECT_EQ(saved.Items(saved.IndexOfID(7)).SiteStatus, 200);
    QTest::qWait(200);
    EXPECT_EQ(completionNotices(), 0);
}

TEST_F(LinkCheckTest, ADeletedBookmarksLateAnswerNeverReachesTheOneThatTakesItsID)
{
    point(9, "/slow");
    showCategory(3);
    command("cmdCheckItems")->trigger();
    selectRows({9});
    command("cmdItemDel")->trigger();
    ASSERT_EQ(record(9), nullptr);
    // The test depends on the ID being free again: only then could a late answer found by ID land
    // on the new record. The new bookmark keeps status -1 and its own title.
    ASSERT_EQ(collection().NextID(), 9) << "the deleted ID comes back";
    addBookmark(9, 3, QStringLiteral("new"));

    ASSERT_TRUE(waitForCompletion());
    QTest::qWait(800); // longer than the slow page takes
    EXPECT_EQ(record(9)->SiteStatus, -1);
    EXPECT_EQ(record(9)->Title, QStringLiteral("new"));
    EXPECT_EQ(record(5)->SiteStatus, 200);
    // The deleted bookmark's check does not hold up the end of the run, which is still told once.
    EXPECT_EQ(completionNotices(), 1);
}

TEST_F(LinkCheckTest, SwitchingTheDatabaseDropsTheRun)
{
    const QString other = homeFile("other.dat");
    {
        TMyBookmark bookmarks;
        TMyBookmarkItem& item = bookmarks.Add();
        // The other file uses ID 5 as well, so an answer matched by ID alone after the switch
        // would change "elsewhere".
        item.ID = 5;
        item.RootType = 1;
        item.RootID = 3;
        item.Title = QStringLiteral("elsewhere");
        item.SiteStatus = -1;
        bookmarks.SaveToFile(other, Options().DatabaseKey, other);
    }
    for (int id : {5, 7, 9})
        point(id, "/slow");
    showCategory(3);
    command("cmdCheckItems")->trigger();
    ASSERT_TRUE(form->findChild<TDatabaseCommands*>()->SwitchTo(other));
    EXPECT_FALSE(running());

    QTest::qWait(1000); // longer than the slow pages take
    EXPECT_EQ(record(5)->SiteStatus, -1);
    EXPECT_EQ(record(5)->Title, QStringLiteral("elsewhere"));
    EXPECT_EQ(completionNotices(), 0);
    EXPECT_EQ(form->FChecksStarted, 0);
}

} // namespace

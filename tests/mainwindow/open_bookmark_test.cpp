#include "commands_fixture.h"

#include "support/recording_launcher.h"

#include <QItemSelectionModel>

namespace {

class OpenBookmarkTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("News"));
    }

    TOpenBookmarkCommands& opener()
    {
        TOpenBookmarkCommands& commands = attach<TOpenBookmarkCommands>();
        commands.showInside = [this](const QString& address) { inside.append(address); };
        return commands;
    }

    // What went where: "0 <address>" desktop, "1 <address>" new window, "2 <address>" inside.
    QStringList launched(const lhtest::RecordingLauncher& hook)
    {
        QStringList result;
        for (const lhtest::RecordingLauncher::Launch& launch : hook.launches)
            result.append(QStringLiteral("%1 %2").arg(int(launch.kind)).arg(launch.target));
        for (const QString& address : inside)
            result.append(QStringLiteral("2 ") + address);
        inside.clear();
        return result;
    }

    QStringList inside;
};

TEST_F(OpenBookmarkTest, EachBrowserIndexOpensItsWayAndRecordsTheVisit)
{
    struct Case {
        const char* browser;
        QStringList launches;
    };
    const Case cases[] = {
        {"0", {QStringLiteral("0 http://example.org/5")}},
        {"abc", {QStringLiteral("0 http://example.org/5")}},
        {"1", {QStringLiteral("1 http://example.org/5")}},
        {"2", {QStringLiteral("2 http://example.org/5")}},  // blanks trimmed
        {"7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browser);
        collection().Clear();
        collection().Changed = false;
        TMyBookmarkItem& b = addBookmark(5, 3, QStringLiteral("a"), QString::fromLatin1(c.browser));
        b.URL = QStringLiteral("  http://example.org/5 ");
        b.Visited = 10.0;
        lhtest::RecordingLauncher hook;
        opener().OpenBookmark(5);
        EXPECT_EQ(launched(hook), c.launches);
        EXPECT_EQ(b.Visits, 1);
        EXPECT_EQ(b.VisitedAgo, 10.0);
        EXPECT_GT(b.Visited, 10.0);
        EXPECT_TRUE(collection().Changed);
    }
}

TEST_F(OpenBookmarkTest, RefusalsGiveANoticeAndNoVisit)
{
    TMyBookmarkItem& prohibited = addBookmark(5, 3, QStringLiteral("My Site"), QStringLiteral("2"));
    prohibited.CanOpen = false;
    TMyBookmarkItem& internal = addBookmark(7, 3, QStringLiteral("b"), QStringLiteral("2"));
    Options().ProgMode = 1;
    lhtest::RecordingLauncher hook;
    opener().OpenBookmark(5);
    opener().OpenBookmark(7);
    opener().OpenBookmark(99);
    opener().OpenBookmark(-1);
    EXPECT_TRUE(hook.launches.isEmpty());
    EXPECT_EQ(prohibited.Visits + internal.Visits, 0);
    EXPECT_FALSE(collection().Changed);
    EXPECT_EQ(noticeTexts(), (QStringList{QStringLiteral("Bookmark 'My Site' is prohibited to open"),
                                          QStringLiteral("Internal browser in this mode is not accessible")}));
}

TEST_F(OpenBookmarkTest, AutoMinimiseHidesTheWindowEvenForARefusedBookmark)
{
    addBookmark(5, 3, QStringLiteral("a")).CanOpen = false;
    form->show();
    Options().AutoMiniOnOpen = false;
    opener().OpenBookmark(5);
    EXPECT_TRUE(form->isVisible() && !form->isMinimized());

    Options().AutoMiniOnOpen = true;
    opener().OpenBookmark(5);
    EXPECT_TRUE(!form->isVisible() || form->isMinimized());
}

TEST_F(OpenBookmarkTest, OpenCommandsOpenTheSelectedRowsInListOrder)
{
    for (int id : {5, 7, 9, 11, 13})
        addBookmark(id, 3, QStringLiteral("b%1").arg(id));
    showCategory(3);
    QItemSelectionModel* selection = form->pnItem->cItems->selectionModel();
    QAbstractItemModel* model = form->pnItem->cItems->model();
    selection->select(model->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    lhtest::RecordingLauncher hook;
    command("cmdOpen")->trigger();
    EXPECT_EQ(launched(hook), (QStringList{QStringLiteral("0 http://example.org/7"),
                                           QStringLiteral("0 http://example.org/11")}));
    hook.launches.clear();
    command("mnuItemOpenall")->trigger();
    EXPECT_EQ(hook.launches.size(), 5);
    EXPECT_EQ(record(7)->Visits, 2);
    EXPECT_EQ(record(5)->Visits, 1);
    // The list shows the new counts.
    EXPECT_EQ(form->pnItem->NodeData(model->index(1, 0))->Visits, 2);
}

TEST_F(OpenBookmarkTest, AddressColumnClickShowsThePageInsideAndCountsAVisit)
{
    addBookmark(5, 3, QStringLiteral("a"));
    showCategory(3);
    lhtest::RecordingLauncher hook;
    opener();
    emit form->pnItem->urlClicked(5, QStringLiteral(" http://example.org/5 "));
    EXPECT_EQ(launched(hook), QStringList{QStringLiteral("2 http://example.org/5")});
    EXPECT_EQ(record(5)->Visits, 1);
    EXPECT_FALSE(collection().Changed);
}

} // namespace

namespace {

TEST_F(OpenBookmarkTest, AnUnsafeAddressIsRefusedWithANoticeAndNoVisit)
{
    for (const char* browser : {"0", "1"}) {
        SCOPED_TRACE(browser);
        collection().Clear();
        collection().Changed = false;
        const qsizetype noticesBefore = noticeTexts().size();
        TMyBookmarkItem& b = addBookmark(5, 3, QStringLiteral("a"), QString::fromLatin1(browser));
        b.URL = QStringLiteral("javascript:alert(document.cookie)");
        lhtest::RecordingLauncher hook;
        opener().OpenBookmark(5);
        EXPECT_TRUE(launched(hook).isEmpty());
        EXPECT_EQ(b.Visits, 0);
        EXPECT_FALSE(collection().Changed);
        EXPECT_EQ(noticeTexts().mid(noticesBefore), QStringList{QStringLiteral("'javascript:alert(document.cookie)' is not opened: "
                                                            "only web and file addresses are handed on")});
    }
}

} // namespace

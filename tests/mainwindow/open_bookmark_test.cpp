/*
 * Checks what happens when a bookmark is opened: which browser gets the address, whether the visit
 * is counted, which notice explains a refusal and whether the window is minimised. Most tests swap
 * the launcher for a recording hook and the internal browser for a list of addresses. The later
 * tests let the real launcher run small shell scripts as the browser, so they have to wait for the
 * result. Notices pile up during a test, so tests that loop compare only those added since a
 * remembered count.
 */
#include "commands_fixture.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/link_offer.h"
#include "platform/browser_command.h"
#include "settings/my_strings.h"
#include "support/fixture_files.h"
#include "support/recording_launcher.h"
#include "web/welcome_page.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>

#include <functional>

namespace {

// Each test starts with category 3 in place, and the bookmarks it adds go there. Pages meant for
// the internal browser end up in a list instead of being loaded.
class OpenBookmarkTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("News"));
    }

    // Sets the callback on every call, so an address for the internal browser is caught whichever
    // test asks for the commands. The callback holds this fixture, so it must not run after the
    // fixture is gone.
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
        // Only the internal addresses are emptied. The hook is constant here, so a test that goes
        // on using the same hook has to clear its launches itself.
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
    // A browser text that is not a number, such as "abc", works like "0". An index with no browser
    // behind it, such as 7, launches nothing, yet the checks below still expect a counted visit.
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
        // The former visit time moves to VisitedAgo before Visited gets the new one, so the 10.0
        // set above must turn up there.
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
    // With this mode the internal browser is refused. Bookmark 5 also asks for it but is
    // prohibited as well, and its notice names the prohibition, so that check comes first.
    Options().ProgMode = 1;
    lhtest::RecordingLauncher hook;
    opener().OpenBookmark(5);
    opener().OpenBookmark(7);
    // An ID without a record and -1 are passed over silently: four calls, but only two notices
    // below.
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
    // The first pass, with the option off, shows that a refusal alone leaves the window open. The
    // hiding in the second pass therefore comes from the option.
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
    // Row 3 is selected before row 1, so opening in the order of selection would give 11 and then
    // 7. The rows hold IDs 5, 7, 9, 11 and 13, and list order gives 7 and then 11.
    selection->select(model->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    lhtest::RecordingLauncher hook;
    command("cmdOpen")->trigger();
    EXPECT_EQ(launched(hook), (QStringList{QStringLiteral("0 http://example.org/7"),
                                           QStringLiteral("0 http://example.org/11")}));
    // Without this, the two launches of the first command would be counted with the five of the
    // next.
    hook.launches.clear();
    command("mnuItemOpenall")->trigger();
    EXPECT_EQ(hook.launches.size(), 5);
    // Bookmark 7 was opened by both commands and bookmark 5 by the second one alone.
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
    // Called for its effect: the commands must be attached and their callback set before the
    // signal is sent.
    opener();
    emit form->pnItem->urlClicked(5, QStringLiteral(" http://example.org/5 "));
    EXPECT_EQ(launched(hook), QStringList{QStringLiteral("2 http://example.org/5")});
    EXPECT_EQ(record(5)->Visits, 1);
    // A click on the address counts the visit but does not mark the collection as changed, unlike
    // OpenBookmark, which sets the mark.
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
        // Notices from the first round are still listed in the second, so only the part after this
        // count is compared.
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

namespace {

// Every way a bookmark's address reaches the internal browser or a browser goes through the
// one open filter: each way first opens a web address (it is wired), then refuses a script.
TEST_F(OpenBookmarkTest, EveryWayToOpenRefusesAScriptAddress)
{
    // One row of the table: the bookmark's own browser setting and the action that opens it. The
    // expected result is the same for every row, one launch or page for a web address and none for
    // a script.
    struct Way {
        const char* name;
        const char* browser;
        std::function<void()> drive;
    };
    QTreeView* list = form->pnItem->cItems;
    // Works out the cell's centre at the moment of the click, so the list has to be filled and
    // laid out by then.
    const auto cell = [list](int column) {
        return list->visualRect(list->model()->index(0, column)).center();
    };
    const auto doubleClick = [&] {
        // A double click follows a press of the same button, as the view expects.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(TBookmarkListModel::Title));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell(TBookmarkListModel::Title));
    };
    const Way ways[] = {
        {"click on the address cell", "0",
         [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(TBookmarkListModel::URL)); }},
        {"double click, default browser", "0",
         doubleClick},
        {"double click, internal browser", "2",
         doubleClick},
        {"Enter", "0", [&] { QTest::keyClick(list, Qt::Key_Return); }},
        {"Open, new window", "1", [&] { command("cmdOpen")->trigger(); }},
        {"Open Internal", "0", [&] { command("mnuOpenInternal")->trigger(); }},
        {"the tray's marked list", "0",
         [&] {
             form->FillTrayMarkedMenu();
             // A failed ASSERT leaves only this lambda. The test goes on, and the check for
             // exactly one opened address then fails too.
             ASSERT_FALSE(form->mnuTMarked->actions().isEmpty());
             form->mnuTMarked->actions().constFirst()->trigger();
         }},
        // The marked window and the alphabet window open through the window's routine.
        {"marked and alphabet windows", "2", [&] { form->OpenBookmark(5); }},
        {"collection windows", "0", [&] { OpenOfferedAddress(*form, record(5)->URL); }},
    };
    // Mouse events go to positions in the viewport, so the window needs a real size and must be
    // shown before cell positions mean anything.
    form->resize(900, 600);
    form->show();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (const char* address : {"http://example.org/5", "javascript:alert(1)"}) {
            SCOPED_TRACE(address);
            collection().Clear();
            TMyBookmarkItem& b = addBookmark(5, 3, QStringLiteral("a"), QString::fromLatin1(way.browser));
            b.URL = QString::fromLatin1(address);
            // The tray menu lists marked bookmarks, so without a colour that way would have
            // nothing to trigger.
            b.vsColor = 1; // marked
            showCategory(3);
            // Refilling the list replaced its rows. Enter and the open commands need a current row
            // to act on.
            list->setCurrentIndex(list->model()->index(0, TBookmarkListModel::Title));
            const qsizetype noticesBefore = noticeTexts().size();
            lhtest::RecordingLauncher hook;
            opener();
            way.drive();
            const QStringList opened = launched(hook);
            // The first letter tells the two addresses apart: 'h' for the web address, 'j' for the
            // script.
            if (address[0] == 'h') {
                EXPECT_EQ(opened.size(), 1) << opened.join(", ").toStdString();
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
            EXPECT_EQ(record(5)->Visits, 0);
            EXPECT_EQ(noticeTexts().mid(noticesBefore),
                      QStringList{QStringLiteral("'javascript:alert(1)' is not opened: only web and file addresses are handed on")});
        }
    }
}

// Stands in for the desktop's browser: the real launcher starts it.
class BrowserLaunchTest : public OpenBookmarkTest {
protected:
    void SetUp() override
    {
        OpenBookmarkTest::SetUp();
        // Kept apart from the value because qgetenv returns an empty array both for an unset
        // variable and for one set to nothing. TearDown needs the difference to restore the
        // environment exactly.
        m_hadBrowser = qEnvironmentVariableIsSet("BROWSER");
        m_savedBrowser = qgetenv("BROWSER");
        qunsetenv("BROWSER");
        argsFile = QDir(lhtest::currentHome().root()).filePath("args.txt");
        addBookmark(5, 3, QStringLiteral("a"));
    }

    void TearDown() override
    {
        // The override and the variable belong to the process, not to the fixture, so both are put
        // back before the next test.
        SetBrowserCommandOverride({});
        if (m_hadBrowser)
            qputenv("BROWSER", m_savedBrowser);
        else
            qunsetenv("BROWSER");
        OpenBookmarkTest::TearDown();
    }

    // Writes a shell script into the test's home folder and returns its path. The owner's execute
    // permission is needed because the launcher starts the file directly as a program.
    QString browser(const char* name, const QByteArray& body)
    {
        const QString path = QDir(lhtest::currentHome().root()).filePath(QString::fromLatin1(name));
        lhtest::WriteFixtureFile(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // A browser that writes what it was given and ends well.
    QString recordingBrowser()
    {
        // printf repeats its format for each argument, giving one line per argument. The lines go
        // to a temporary file that is then renamed, so a reader finds either no file or a complete
        // one. The path stands in single quotes and therefore must not contain one.
        return browser("fake-browser", "printf '%s\\n' \"$@\" > '" + argsFile.toUtf8() + ".tmp' && mv '"
                                           + argsFile.toUtf8() + ".tmp' '" + argsFile.toUtf8() + "'\n");
    }

    // Opens bookmark 5 and waits for the launch's outcome: a visit or a new notice.
    void openAndWait()
    {
        // The launch reports back through the event loop, so the wait keeps events running for up
        // to five seconds. The caller's bookmark must have no visits yet, or the wait would end at
        // once.
        const qsizetype noticesBefore = noticeTexts().size();
        opener().OpenBookmark(5);
        EXPECT_TRUE(QTest::qWaitFor([&] { return record(5)->Visits > 0 || noticeTexts().size() > noticesBefore; }, 5000));
    }

    // Gives an empty list if the script never ran. Skipping empty parts removes the piece after
    // the last newline, but an empty argument would vanish as well.
    QStringList receivedArguments() const
    {
        QFile file(argsFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString argsFile;

private:
    QByteArray m_savedBrowser;
    bool m_hadBrowser = false;
};

TEST_F(BrowserLaunchTest, AFailedLaunchNamesItsReasonCountsNoVisitAndKeepsTheWindow)
{
    // Switched on so that the visibility check in the loop means something: a failed launch has to
    // keep the window even when opening normally hides it.
    Options().AutoMiniOnOpen = true;
    const struct {
        const char* name;
        // The first command carries an extra argument, while the expected reason names the program
        // alone.
        QString command;
        QString reason;
    } cases[] = {
        {"no such program", QStringLiteral("/no/such/browser --new-window"),
         QStringLiteral("The browser program \"/no/such/browser\" was not found.")},
        {"ends at once with an error", browser("no-display", "echo 'cannot open display' >&2\nexit 3\n"),
         '"' + QDir(lhtest::currentHome().root()).filePath("no-display") + "\" ended at once with exit status 3."},
    };
    form->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBrowserCommandOverride(c.command);
        openAndWait();
        EXPECT_EQ(noticeTexts().constLast(), QStringLiteral("'http://example.org/5' was not opened. ") + c.reason);
        EXPECT_EQ(record(5)->Visits, 0);
        EXPECT_FALSE(collection().Changed);
        EXPECT_TRUE(form->isVisible() && !form->isMinimized());
    }

    // The same bookmark now opens with a working browser. A count of exactly 1 also confirms that
    // the failures before it added nothing.
    SetBrowserCommandOverride(recordingBrowser());
    openAndWait();
    EXPECT_EQ(receivedArguments(), QStringList{QStringLiteral("http://example.org/5")});
    EXPECT_EQ(record(5)->Visits, 1);
    EXPECT_TRUE(!form->isVisible() || form->isMinimized());
}

TEST_F(BrowserLaunchTest, AFailedLaunchIsToldInTheLanguageOfTheTexts)
{
    LoadLanguage(QStringLiteral(LH_SOURCE_DIR "/resources/languages/german.lng"));
    // Created before the table because its path is needed twice, as the command and inside the
    // expected German sentence.
    const QString noDisplay = browser("no-display", "exit 3\n");
    const struct {
        QString command;
        QString notice;
    } cases[] = {
        {QStringLiteral("/no/such/browser"),
         QString::fromUtf8("'http://example.org/5' wurde nicht geöffnet. Das Browserprogramm \"/no/such/browser\" "
                           "wurde nicht gefunden.")},
        {noDisplay, QString::fromUtf8("'http://example.org/5' wurde nicht geöffnet. \"") + noDisplay
                        + QString::fromUtf8("\" endete sofort mit dem Exit-Status 3.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        SetBrowserCommandOverride(c.command);
        openAndWait();
        EXPECT_EQ(noticeTexts().constLast(), c.notice);
    }
    // The texts are shared by the whole process; German left loaded would upset later tests that
    // compare English notices.
    LoadLanguage(QString());
}

TEST_F(BrowserLaunchTest, TheBrowserTheWelcomePageNamesIsTheOneThatOpens)
{
    const QString fake = recordingBrowser();
    // The variable may hold several programs separated by colons, tried in order. The first does
    // not exist, so the welcome page and the launcher must both settle on the second.
    qputenv("BROWSER", ("/no/such/browser:" + fake).toUtf8());
    EXPECT_EQ(CollectWelcomeValues(QString()).DefaultBrowser, fake);
    openAndWait();
    EXPECT_EQ(receivedArguments(), QStringList{QStringLiteral("http://example.org/5")});
    EXPECT_EQ(record(5)->Visits, 1);
}

} // namespace

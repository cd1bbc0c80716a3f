/*
 * Follows a fetch in the bookmark dialog from the click on cmdParse to the filled fields, against
 * an HTTP server on the local machine. The record supplies the typed values, the fetch replaces
 * some of them and moves the last visit and size into the "previous" fields, and failures arrive
 * as notices in the log. Web fetches run in the background, so the tests wait for them with the
 * event loop running, while a local file is read within the click. The other tests cover
 * cancelling, ending the dialog during a fetch and reading a page again in another character set.
 */
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_field_menu.h"
#include "dialogs/frm_item_fixture.h"
#include "settings/options.h"
#include "store/my_bookmark_item.h"
#include "support/http_test_server.h"
#include "support/isolated_home.h"
#include "web/char_set_menu.h"
#include "web/page_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lhtest::HttpTestRoute;
using lhtest::HttpTestServer;
using lhtest::NoticeLog;
using lhtest::WaitUntil;

// Holds one item for each thing the dialog picks out: title, keywords, description, icon, web
// link, mail address and image. The failure test serves it as well, where none of it may reach the
// fields.
const QByteArray kPage =
    "<html><head><title>Fetched Title</title>\r\n"
    "<meta name=\"keywords\" content=\"k1, k2\">\r\n"
    "<meta name=\"description\" content=\"Fetched description\">\r\n"
    "<link rel=\"icon\" href=\"/favicon.ico\">\r\n"
    "</head><body>\r\n"
    "<a href=\"http://other.example/\">other</a>\r\n"
    "<a href=\"mailto:someone@example.com\">mail</a>\r\n"
    "<img src=\"logo.gif\">\r\n"
    "</body></html>\r\n";

class FrmItemFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options().ProxyEnable = false;
        Options().icoFolder = lhtest::currentHome().appHome() + QStringLiteral("/Icofiles/");
        dialog.SetNotice(log.sink());
    }

    // The values differ from those of kPage, so a field shows at once whether it still holds the
    // record or came from the fetch.
    TMyBookmarkItem RecordWithHistory() const
    {
        TMyBookmarkItem item;
        item.Title = QStringLiteral("Typed title");
        item.Keywords = QStringLiteral("typed keywords");
        item.Note = QStringLiteral("typed note");
        item.Description = QStringLiteral("typed description");
        item.Visited = 45000.5;
        item.Visits = 9;
        item.Size = 777;
        item.SiteStatus = 200;
        return item;
    }

    // Returns true once the fetch has ended, whether it succeeded or failed, and false if it is
    // still running when the wait gives up. The outcome has to be read from the fields.
    bool Fetch()
    {
        dialog.cmdParse->click();
        return WaitUntil([this] { return !dialog.IsFetching(); });
    }

    bool SourcesVisible() const { return dialog.pcMain->isTabVisible(dialog.pcMain->indexOf(dialog.tsSources)); }

    // Declared before the dialog, which reports into it, so the log is destroyed last.
    NoticeLog log;
    TfrmItem dialog;
};

TEST_F(FrmItemFetch, APageFillsTheFieldsStoresItsIconAndShowsItsSources)
{
    HttpTestServer server;
    server.setPage("/page.html", kPage);
    HttpTestRoute icon;
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: four bytes and the letters ICON make 8.
    icon.body = QByteArray("\0\0\1\0ICON", 8);
    server.setRoute("/favicon.ico", icon);

    const TMyBookmarkItem item = RecordWithHistory();
    dialog.LoadFromRecord(item);
    // The spaces around the address must be trimmed before the request, and the field is rewritten
    // without them.
    dialog.cURL->setText(QStringLiteral("  ") + server.url("/page.html") + QStringLiteral(" "));
    ASSERT_TRUE(Fetch());

    EXPECT_EQ(dialog.cURL->text(), server.url("/page.html"));
    EXPECT_EQ(dialog.cTitle->text(), QStringLiteral("Fetched Title"));
    EXPECT_EQ(dialog.cKeywords->toPlainText(), QStringLiteral("k1, k2"));
    // The page's description goes into the notes; the description field keeps what was typed.
    EXPECT_EQ(dialog.cNotes->toPlainText(), QStringLiteral("Fetched description"));
    EXPECT_EQ(dialog.cDescription->toPlainText(), item.Description);
    EXPECT_EQ(dialog.cStatusCode->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.cSiteStatus->text(), QStringLiteral("OK"));
    // The record's visit and its size of 777 move to the "previous" fields, and the current size
    // becomes that of the fetched page.
    EXPECT_EQ(dialog.cVisitedAgo->text(), TfrmItem::DateText(item.Visited));
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("777"));
    EXPECT_EQ(dialog.cSrcSize->text(), QString::number(kPage.size()));
    EXPECT_EQ(dialog.cVisits->text(), QStringLiteral("9")); // a web fetch is no visit
    EXPECT_EQ(dialog.StatusBarText(), QStringLiteral("Completed"));
    EXPECT_TRUE(dialog.cmdParse->isEnabled());
    EXPECT_TRUE(log.notices.isEmpty());

    EXPECT_TRUE(SourcesVisible());
    // The page has two anchors, but the mailto one is listed among the addresses and not among the
    // links.
    EXPECT_EQ(dialog.lbHTTPLinks->count(), 1);
    EXPECT_EQ(dialog.lbHTTPLinks->item(0)->text(), QStringLiteral("http://other.example/"));
    EXPECT_EQ(dialog.lbEmails->item(0)->text(), QStringLiteral("someone@example.com"));
    EXPECT_EQ(dialog.lbImages->count(), 1);

    // The icon is stored under the host name alone, without the server's port.
    QFile iconFile(Options().icoFolder + QStringLiteral("127.0.0.1.ico"));
    ASSERT_TRUE(iconFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(iconFile.readAll(), icon.body);
    const auto requests = server.requestsFor("/page.html");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QByteArray("GET"));
    EXPECT_EQ(requests[0].header("User-Agent"), TPageRequest::UserAgent);

    // A second fetch moves this visit and size into the "previous" fields.
    const QString firstVisit = dialog.cVisited->text();
    // Both fetches return the same page, so a size typed in between is needed to see that the
    // current value really moves.
    dialog.cSrcSize->setText(QStringLiteral("5"));
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(dialog.cVisitedAgo->text(), firstVisit);
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("5"));
    EXPECT_EQ(server.requestsFor("/page.html").size(), 2);
}

TEST_F(FrmItemFetch, AFailedFetchEmptiesThePageFieldsAndReportsTheError)
{
    HttpTestServer server;
    server.setRedirect("/moved", 301, server.url("/target").toUtf8());
    server.setPage("/target", kPage);
    HttpTestRoute missing;
    missing.status = 404;
    missing.body = kPage; // an error page's title must not become the bookmark's
    server.setRoute("/missing", missing);

    struct Case {
        QString url;
        const char* code;
    };
    // An error status, a redirect, a port where no server is expected to listen, and a scheme that
    // is not fetched. The last two get no HTTP status, so the code is -1.
    const Case cases[] = {
        {server.url("/missing"), "404"},
        {server.url("/moved"), "301"},
        {QStringLiteral("http://127.0.0.1:1/"), "-1"},
        {QStringLiteral("gopher://example.com/"), "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        log.notices.clear();
        // Loaded again each time, because the case before has emptied the fields.
        dialog.LoadFromRecord(RecordWithHistory());
        dialog.cURL->setText(c.url);
        ASSERT_TRUE(Fetch());

        EXPECT_EQ(dialog.cStatusCode->text(), QString::fromLatin1(c.code));
        // Even the typed title, keywords and notes go, so nothing on view can be taken for the
        // content of the failed address. The description stays, and the size of 777 moves to
        // "previous" while the current size becomes 0.
        EXPECT_TRUE(dialog.cTitle->text().isEmpty());
        EXPECT_TRUE(dialog.cKeywords->toPlainText().isEmpty());
        EXPECT_TRUE(dialog.cNotes->toPlainText().isEmpty());
        EXPECT_EQ(dialog.cDescription->toPlainText(), QStringLiteral("typed description"));
        EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("777"));
        EXPECT_EQ(dialog.cSrcSize->text(), QStringLiteral("0"));
        // Exactly one notice per failure, with the same text as the status bar.
        ASSERT_EQ(log.notices.size(), 1);
        EXPECT_EQ(log.notices[0].title, QStringLiteral("Error"));
        EXPECT_EQ(log.notices[0].seconds, 4);
        EXPECT_FALSE(log.notices[0].text.isEmpty());
        EXPECT_EQ(dialog.StatusBarText(), log.notices[0].text);
        EXPECT_TRUE(dialog.cmdParse->isEnabled());
        EXPECT_FALSE(SourcesVisible());
    }
    EXPECT_TRUE(server.requestsFor("/target").isEmpty()); // redirects are not followed
}

TEST_F(FrmItemFetch, APageReadInTheWrongSetIsRepairedFromItsOwnBytes)
{
    // KOI8-R text on a page that claims to be UTF-8: the title shows replacement
    // characters, and "KOI8 -->" reads the page's bytes again.
    HttpTestServer server;
    // In KOI8-R these six bytes spell "Привет". As UTF-8 they are invalid: F0 opens a four-byte
    // sequence, but D2 cannot continue it, so the decoder puts in replacement characters.
    server.setPage("/wrong.html", "<title>\xF0\xD2\xC9\xD7\xC5\xD4</title>"
                                  "<meta name=\"keywords\" content=\"\xF0\xD2\xC9\">",
                   "text/html; charset=utf-8");
    dialog.cURL->setText(server.url("/wrong.html"));
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(dialog.cTitle->text().contains(QChar::ReplacementCharacter)) << dialog.cTitle->text().toStdString();

    // The signal carries only the index of the entry, so PopupFieldMenu has to run first to set
    // the field it applies to. The signal is emitted directly instead of clicking in the popup. A
    // caption that matches no entry emits nothing, and the check that follows fails.
    const auto chooseEntry = [this](TItemField field, const QString& caption) {
        dialog.PopupFieldMenu(field);
        dialog.pmWORK->hide();
        for (int i = 0; i < EncodingMenuEntries().size(); ++i) {
            if (EncodingMenuEntries().at(i).Caption == caption)
                emit dialog.pmWORK->encodingChosen(i);
        }
    };
    chooseEntry(TItemField::Title, QStringLiteral("KOI8 -->"));
    EXPECT_EQ(dialog.cTitle->text(), QString::fromUtf8("Привет"));
    // The keywords are repaired after the title, so the page's bytes must still be kept after the
    // first repair. Three bytes give three letters.
    chooseEntry(TItemField::Keywords, QStringLiteral("KOI8 -->"));
    EXPECT_EQ(dialog.cKeywords->toPlainText(), QString::fromUtf8("При"));
    EXPECT_TRUE(log.notices.isEmpty());
}

TEST_F(FrmItemFetch, CancelStopsARunningFetchAndASecondCancelCloses)
{
    HttpTestServer server;
    HttpTestRoute hang;
    // The server takes the request but holds back its answer, so the fetch stays open until the
    // test ends it.
    hang.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/slow", hang);
    dialog.LoadFromRecord(RecordWithHistory());
    dialog.cURL->setText(server.url("/slow"));
    dialog.show();

    dialog.cmdParse->click();
    // Waits until the request has reached the server, so that Cancel hits a fetch that is really
    // under way.
    ASSERT_TRUE(WaitUntil([&] { return server.requestsFor("/slow").size() == 1; }));
    EXPECT_TRUE(dialog.IsFetching());
    EXPECT_FALSE(dialog.cmdParse->isEnabled());

    // The first Cancel ends only the fetch: the dialog stays open and the fields show the record's
    // values, with 777 still as the current size.
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.IsFetching());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cmdParse->isEnabled());
    EXPECT_EQ(dialog.cTitle->text(), QStringLiteral("Typed title"));
    EXPECT_EQ(dialog.cSrcSize->text(), QStringLiteral("777"));
    EXPECT_EQ(dialog.cStatusCode->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.StatusBarText(), QStringLiteral("Cancelled"));
    lhtest::RunEventsFor(150); // nothing of the dropped fetch arrives later
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_EQ(dialog.cTitle->text(), QStringLiteral("Typed title"));

    // The dialog still fetches afterwards.
    server.setPage("/slow", kPage);
    // The same address now answers, so success here shows that the cancelled fetch left nothing
    // behind that blocks a new one.
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(dialog.cTitle->text(), QStringLiteral("Fetched Title"));

    // With no fetch running, the same button now rejects and closes the dialog.
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(FrmItemFetch, SavingClosingOrFreeingTheDialogEndsARunningFetch)
{
    HttpTestServer server;
    HttpTestRoute hang;
    hang.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/slow", hang);

    enum class Ending { Save, Close, Free };
    // The server is shared by the three rounds and keeps counting, so each round waits for its own
    // request: 1, then 2, then 3.
    int started = 0;
    for (Ending ending : {Ending::Save, Ending::Close, Ending::Free}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // A dialog of its own for each round, since the fixture's dialog could not be freed
        // halfway through the test.
        auto frm = std::make_unique<TfrmItem>();
        frm->SetNotice(log.sink());
        frm->LoadFromRecord(RecordWithHistory());
        frm->cURL->setText(server.url("/slow"));
        frm->show();
        frm->cmdParse->click();
        ++started;
        ASSERT_TRUE(WaitUntil([&] { return server.requestsFor("/slow").size() == started; }));

        switch (ending) {
        case Ending::Save:
            frm->cmdSave->click();
            EXPECT_EQ(frm->result(), QDialog::Accepted);
            break;
        case Ending::Close:
            frm->close();
            EXPECT_EQ(frm->result(), QDialog::Rejected);
            break;
        case Ending::Free:
            frm.reset();
            break;
        }
        // After Free the pointer is null, and only the check for late notices below applies.
        if (frm) {
            EXPECT_FALSE(frm->isVisible());
            EXPECT_FALSE(frm->IsFetching());
            TMyBookmarkItem stored;
            // The record must come out as it went in: the unfinished fetch may leave neither an
            // empty title nor a size of 0.
            frm->StoreToRecord(stored, false);
            EXPECT_EQ(stored.Title, QStringLiteral("Typed title"));
            EXPECT_EQ(stored.Size, 777);
        }
        // Gives a late answer time to arrive. It would show up as a notice or, in the Free round,
        // reach a destroyed dialog.
        lhtest::RunEventsFor(100);
        EXPECT_TRUE(log.notices.isEmpty());
    }
}

TEST_F(FrmItemFetch, ALocalFileIsReadFromTheDiskNotTheNetwork)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/notes page.txt");
    {
        // The inner scope closes the file, so the full 1500 bytes are on disk before the dialog
        // reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1500, 'x'));
    }
    dialog.LoadFromRecord(RecordWithHistory());
    dialog.cURL->setText(path + QStringLiteral("  "));
    // Clicks directly instead of using Fetch(), to show that a local read is over when click()
    // returns, with no event loop in between.
    dialog.cmdParse->click();

    EXPECT_FALSE(dialog.IsFetching());
    EXPECT_EQ(dialog.cURL->text(), path);
    // The file name serves as the title here, and the typed notes give way to a text of three
    // lines.
    EXPECT_EQ(dialog.cTitle->text(), QStringLiteral("notes page.txt"));
    EXPECT_EQ(dialog.cNotes->toPlainText().split(QLatin1Char('\n')).size(), 3);
    EXPECT_EQ(dialog.cStatusCode->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.cSiteStatus->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cSrcSize->text(), QStringLiteral("1500"));
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("777"));
    // Unlike a web fetch, reading a local file counts as a visit, so 9 becomes 10.
    EXPECT_EQ(dialog.cVisits->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.cVisitedAgo->text(), TfrmItem::DateText(45000.5));
    EXPECT_EQ(dialog.cKeywords->toPlainText(), QStringLiteral("typed keywords"));
    EXPECT_FALSE(SourcesVisible());
    EXPECT_TRUE(log.notices.isEmpty());

    // Choosing a file makes the bookmark start afresh.
    TfrmItem::SetFileChooser([&](QWidget*) { return path; });
    dialog.PopupFieldMenu(TItemField::URL);
    // Emptied first, so the address checked below can only have come from the chooser.
    dialog.cURL->clear();
    dialog.mnuSelectlocalfileClick();
    TfrmItem::SetFileChooser({});
    dialog.pmWORK->hide();
    EXPECT_EQ(dialog.cURL->text(), QFileInfo(path).absoluteFilePath());
    // The counts of the earlier record are dropped: visits go back to 0 and the previous size to
    // 0, while the current size is read from the file.
    EXPECT_EQ(dialog.cVisits->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cSrcSize->text(), QStringLiteral("1500"));
    EXPECT_EQ(dialog.cCreated->text(), dialog.cVisitedAgo->text());
    // Rules out that the two dates above are equal only because neither was set.
    EXPECT_NE(dialog.cCreated->text(), TfrmItem::DateText(0));
}

} // namespace

// The browser panel in a real main window, loading pages from a local server.
#include "mainwindow/commands_fixture.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/main_web_panel.h"
#include "dialogs/frm_image_viewer.h"
#include "dialogs/frm_item.h"
#include "platform/web_sandbox.h"
#include "support/fixture_files.h"
#include "support/http_test_server.h"
#include "support/required_tool.h"
#include "system/registry_helpers.h"
#include "web/typed_urls.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// The upper limit of a single wait, in milliseconds. The waits end as soon as their condition
// holds, so a passing run does not spend it.
constexpr int kLoadMs = 20000;

// Gives each test the main window with its web panel shown, and a local server whose pages the
// test sets. Loading, scripts and downloads finish in the event loop, so the tests start an action
// and then poll the panel, its log or the server instead of checking at once.
class WebPanelTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        // Comes before the base set-up, and so before a test can start the engine: Chromium
        // refuses to run as root while its sandbox is on.
        SwitchWebSandboxOffForRoot(::geteuid());
        CommandsFixture::SetUp();
        // The window exists once the base set-up has run; the panel belongs to it and is merely
        // borrowed here.
        web = form->pnWeb;
        web->show();
    }

    void TearDown() override
    {
        // The chooser is static and would outlive the test that set it, along with the local
        // variables its lambda refers to.
        TWebPanel::SetFileChooser({});
        CommandsFixture::TearDown();
    }

    // Loads the address and waits until the panel has finished with it.
    bool load(const QString& address)
    {
        web->Navigate(QUrl(address));
        return waitFor(address);
    }

    // The address has to match as well, because right after a navigation starts the panel may not
    // be busy yet and still show the page before. A page that redirects elsewhere would run into
    // the time limit.
    bool waitFor(const QString& address)
    {
        return QTest::qWaitFor([&] { return !web->IsBusy() && web->CurrentUrl() == QUrl(address) && loadedOnce(); },
                               kLoadMs);
    }

    bool loadedOnce() { return !web->lvEventLog->findItems("Complete : ", Qt::MatchStartsWith).isEmpty(); }

    // The script's answer arrives through a callback, so the event loop runs until it is there. A
    // timeout is recorded as a failure and gives an invalid QVariant.
    QVariant evaluate(const QString& script)
    {
        QVariant result;
        bool done = false;
        web->view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kLoadMs));
        return result;
    }

    QString panel(int index) const { return web->sbWebPanels.at(index)->text(); }

    QString bodyText() { return evaluate("document.body.innerText").toString().trimmed(); }

    // Menu texts carry an ampersand for the access key, which is taken out before comparing. A
    // missing entry is recorded as a failure and gives null.
    static QAction* entryOf(QMenu* menu, const QString& caption)
    {
        for (QAction* entry : menu->actions())
            if (entry->text().remove('&') == caption)
                return entry;
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }

    // Triggers a character-set entry and waits until the page was read again.
    void chooseEncoding(const QString& caption)
    {
        // The spy has to exist before the entry is triggered, or a quick reload would be missed.
        QSignalSpy reloaded(web->view(), &QWebEngineView::loadFinished);
        entryOf(web->EncodingMenu, caption)->trigger();
        // A failed ASSERT leaves this helper only; the calling test carries on and its own checks
        // run.
        ASSERT_TRUE(reloaded.wait(kLoadMs)) << caption.toStdString();
        ASSERT_TRUE(waitFor(web->CurrentUrl().toString()));
    }

    QStringList logLines() const
    {
        QStringList lines;
        for (int i = 0; i < web->lvEventLog->count(); ++i)
            lines << web->lvEventLog->item(i)->text();
        return lines;
    }

    lhtest::HttpTestServer server;
    TWebPanel* web = nullptr;
};

} // namespace

TEST_F(WebPanelTest, BrowsesBackAndForwardWithLogHistoryAndCaption)
{
    server.setPage("/a", "<html><head><title>Page A</title></head><body><a href='/b'>b</a></body></html>");
    server.setPage("/b", "<html><head><title>Page B</title></head><body>b</body></html>");
    EXPECT_FALSE(command("cmdStop")->isEnabled());
    ASSERT_TRUE(load(server.url("/a")));
    ASSERT_TRUE(load(server.url("/b")));

    EXPECT_TRUE(logLines().contains("Navigate : " + server.url("/b")));
    // The completed line names the page by its title, while the navigation line names it by
    // address.
    EXPECT_TRUE(logLines().contains("Document completed : Page B"));
    EXPECT_FALSE(logLines().contains("Navigate : " + server.url("/a"))) << "the log holds the current page only";
    EXPECT_EQ(web->IEAddress1->currentText(), server.url("/b"));
    EXPECT_EQ(form->windowTitle(), "Web Site Name : Page B");
    // The history list keeps both pages, although the log holds just the current one.
    EXPECT_EQ(web->HistoryListView1->count(), 2);
    EXPECT_FALSE(command("cmdStop")->isEnabled());

    ASSERT_TRUE(command("cmdBack")->isEnabled());
    EXPECT_FALSE(command("cmdForward")->isEnabled());
    command("cmdBack")->trigger();
    ASSERT_TRUE(waitFor(server.url("/a")));
    // The forward command may be enabled a little after the page is complete, so it is awaited;
    // the back command is off again because /a is the first page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return command("cmdForward")->isEnabled(); }, kLoadMs));
    EXPECT_FALSE(command("cmdBack")->isEnabled());

    // Alt+Right goes forward while the panel has the focus.
    form->show();
    form->activateWindow();
    // Focus and shortcuts need an active window, which the window system grants in its own time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The address box is a harder place for the shortcut than an empty panel, since an edit field
    // handles arrow keys itself.
    web->IEAddress1->setFocus();
    QTest::keyClick(web->IEAddress1, Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(waitFor(server.url("/b")));
    // And Alt+Left goes back from inside the page as well.
    QWidget* page = web->view()->focusProxy() ? web->view()->focusProxy() : web->view();
    // A web view passes its focus to an inner widget, and that one receives the keys. Sending them
    // to the view itself would not show what happens when the user is inside the page.
    page->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasFocus(); }, kLoadMs));
    QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitFor(server.url("/a")));
}

// The panel shown at start shows the welcome page without starting the browser engine;
// the first page to browse starts it, and it stays (the welcome page is then its own page).
TEST_F(WebPanelTest, EngineStartsWithTheFirstNavigationNotWithTheWelcomePage)
{
    server.setPage("/first", "<html><head><title>First</title></head><body>f</body></html>");
    // Stored before the panel is shown, so the address box has an earlier entry to offer while the
    // welcome page is up.
    RememberTypedURL("http://earlier.example/");
    TWebPanel::SetWelcomeOnFirstShow(true);
    // The switch is static; the guard turns it off even when an ASSERT ends the test early.
    const auto welcomeOff = qScopeGuard([] { TWebPanel::SetWelcomeOnFirstShow(false); });
    // The set-up has already shown the panel with the switch off, so it is hidden and shown again
    // with the switch on.
    web->hide();
    form->show();
    web->show();

    QTextBrowser* welcome = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        welcome = web->findChild<QTextBrowser*>("txtWelcome");
        return welcome && welcome->isVisible();
    }, kLoadMs));
    EXPECT_TRUE(welcome->toPlainText().contains("Welcome to"));
    EXPECT_EQ(web->IEAddress1->itemText(0), "http://earlier.example/") << "the address box is ready as before";
    // Nothing signals that an engine has not started, so the test allows some time in which one
    // started by mistake would appear.
    QTest::qWait(300);
    EXPECT_EQ(web->view(), nullptr);
    EXPECT_TRUE(form->findChildren<QWebEngineView*>().isEmpty());
    EXPECT_TRUE(web->CurrentUrl().isEmpty());

    ASSERT_TRUE(load(server.url("/first")));
    // Kept to compare with later: going home must reuse this very view and not make a second one.
    QWebEngineView* view = web->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The text widget may go away a little after the page has loaded, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !web->findChild<QTextBrowser*>("txtWelcome"); }, kLoadMs));
    EXPECT_TRUE(command("cmdBack")->isEnabled()) << "the welcome page comes first in the history";

    // With no start page set, going home leads to the welcome page, this time with the engine
    // already running.
    SetBrowserStartPage(QString());
    web->GoHome();
    EXPECT_EQ(web->view(), view) << "once started, the engine shows the welcome page itself";
    EXPECT_FALSE(web->findChild<QTextBrowser*>("txtWelcome"));
}

TEST_F(WebPanelTest, TypedAddressesAreOpenedAndRememberedNewestFirst)
{
    server.setPage("/typed", "<html><head><title>Typed</title></head><body>t</body></html>");
    RememberTypedURL("http://earlier.example/");
    web->EnsureView();
    // The blanks around the address must be gone both from the page that is opened and from the
    // stored entry.
    web->IEAddress1->setEditText("  " + server.url("/typed") + "  ");
    command("cmdWebGo")->trigger();

    EXPECT_TRUE(waitFor(server.url("/typed")));
    // The new address stands before the one stored at the start, which moves from first to second
    // place.
    EXPECT_EQ(ReadTypedURLs(), (QStringList{server.url("/typed"), "http://earlier.example/"}));
    EXPECT_EQ(web->IEAddress1->itemText(0), server.url("/typed"));
}

TEST_F(WebPanelTest, AScriptAddressNeverRunsInThePageShown)
{
    server.setPage("/shown", "<html><head><title>Shown</title></head><body>s</body></html>");
    ASSERT_TRUE(load(server.url("/shown")));
    addCategory(3, -1, "News");
    // Bookmark 5 lies in category 3, which is then shown so that its address cell can be clicked
    // below.
    addBookmark(5, 3, "Script").URL = "javascript:document.title='owned'";
    showCategory(3);
    const QString script = QStringLiteral("javascript:document.title='owned'");
    // The address box (an address pasted from a bookmark), the address cell, the panel itself.
    web->IEAddress1->setEditText(script);
    command("cmdWebGo")->trigger();
    emit form->pnItem->urlClicked(5, script);
    // The panel itself is asked last, and its answer is checked directly: false means the address
    // was refused.
    EXPECT_FALSE(web->Navigate(QUrl(script)));
    // Time for a script that did get through to change the title.
    QTest::qWait(500);
    EXPECT_EQ(evaluate("document.title").toString(), "Shown");
    EXPECT_EQ(web->CurrentUrl(), QUrl(server.url("/shown")));
    // Three attempts but two notices: the direct call to the panel is judged by its return value.
    EXPECT_EQ(noticeTexts().filter("is not opened: only web and file addresses are handed on").size(), 2);
    EXPECT_FALSE(ReadTypedURLs().contains(script));
    // A refused address does not count as a visit to the bookmark.
    EXPECT_EQ(record(5)->Visits, 0);
}

TEST_F(WebPanelTest, StatusPanelsForPlainAndUntrustedSecurePages)
{
    server.setPage("/plain", "<html><head><title>Plain</title></head><body>p</body></html>");
    // A plain page on the local server sets the zone panel and leaves the connection panel empty.
    ASSERT_TRUE(load(server.url("/plain")));
    EXPECT_EQ(panel(1), "Local intranet");
    EXPECT_EQ(panel(2), "");

    // A second server with TLS, whose certificate this test adds to no database, so the engine has
    // no reason to trust it.
    lhtest::HttpTestServer secure;
    secure.enableTls();
    secure.setPage("/s", "<html><head><title>Secure</title></head><body>s</body></html>");
    web->Navigate(QUrl(secure.url("/s")));
    // The log is awaited and not the current address, because the page is refused. The load still
    // ends with a "Complete" line for the address asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().contains("Complete : " + secure.url("/s")); }, kLoadMs));
    EXPECT_TRUE(logLines().filter("Certificate error").size() == 1) << logLines().join('\n').toStdString();
    EXPECT_EQ(panel(2), "") << "an untrusted certificate is not secure";
    // The connection fails in the TLS handshake, before an HTTP request could be sent, so the
    // server must have seen none.
    EXPECT_TRUE(secure.requestsFor("/s").isEmpty()) << "the page is never fetched over the untrusted connection";
}

TEST_F(WebPanelTest, SecurePageWithATrustedAuthorityShowsTheConnection)
{
    lhtest::HttpTestServer secure;
    secure.enableTls();
    secure.setPage("/s", "<html><head><title>Secure</title></head><body>s</body></html>");
    // The engine trusts what the user's certificate database trusts: add the server's
    // authority there before the engine starts.
    const QString db = lhtest::currentHome().root() + "/home/.pki/nssdb";
    // The database folder has to exist before certutil can create its files in it.
    QDir().mkpath(db);
    const QString pem = lhtest::currentHome().root() + "/authority.pem";
    QFile file(pem);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The server's own certificate is written out as the authority to trust.
    file.write(secure.certificate().toPem());
    // Closing flushes the file, which another process reads next.
    file.close();
    QString certutil;
    ASSERT_TRUE(lhtest::FindRequiredTool(QStringLiteral("certutil"), "libnss3-tools", &certutil));
    // A new database with an empty password, so that the tool does not stop to ask for one.
    ASSERT_EQ(QProcess::execute(certutil, {"-N", "-d", "sql:" + db, "--empty-password"}), 0);
    // The C in the first trust field makes the certificate an authority for TLS servers, which is
    // what the page load relies on.
    ASSERT_EQ(QProcess::execute(certutil, {"-A", "-d", "sql:" + db, "-n", "linkhoard test", "-t", "CT,C,C", "-i", pem}), 0);

    ASSERT_TRUE(load(secure.url("/s")));
    EXPECT_EQ(panel(2), "TLS");
    EXPECT_TRUE(logLines().filter("Certificate error").isEmpty());
}

TEST_F(WebPanelTest, PopupsAreRefusedWhileBlockedAndShownInThePanelOtherwise)
{
    // The script opens its window while the page loads, without a click, which is the kind of
    // popup the block is meant for.
    server.setPage("/opener", "<html><head><title>Opener</title></head><body>"
                              "<script>window.open('/popup');</script></body></html>");
    server.setPage("/popup", "<html><head><title>Popup</title></head><body>p</body></html>");
    ASSERT_TRUE(command("cmdBlock")->isChecked());
    ASSERT_TRUE(load(server.url("/opener")));
    // This line proves that the page did ask for a window. Without it, the missing request below
    // could just mean that the script had not run yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().contains("New Window"); }, kLoadMs));
    QTest::qWait(300);
    EXPECT_TRUE(server.requestsFor("/popup").isEmpty());
    EXPECT_EQ(web->CurrentUrl(), QUrl(server.url("/opener")));

    command("cmdBlock")->trigger();
    ASSERT_FALSE(command("cmdBlock")->isChecked());
    // Reloading runs the script again, now with popups allowed. The popup's address must then open
    // in the panel itself, in place of the opener.
    command("cmdReload")->trigger();
    EXPECT_TRUE(waitFor(server.url("/popup")));
}

TEST_F(WebPanelTest, AddsTheCurrentPageToTheSelectedCategoryUnderThePagesTitle)
{
    int answered = 0;
    // The hook answers in place of a user. Its cast assumes the item dialog is the one that opens,
    // and the counter shows whether a dialog opened at all.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        ++answered;
        auto& item = static_cast<TfrmItem&>(dialog);
        EXPECT_EQ(item.cURL->text(), server.url("/page"));
        // A title that differs from the page's, to see which of the two ends up in the bookmark.
        item.cTitle->setText("Changed in the dialog");
        return int(QDialog::Accepted);
    });
    // An empty browser has nothing to add.
    command("cmdAddURL")->trigger();
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(noticeTexts().contains("Empty page in browser"));

    server.setPage("/page", "<html><head><title>The Page</title></head><body>x</body></html>");
    ASSERT_TRUE(load(server.url("/page")));
    // No category is selected now, so the page has nowhere to go and the dialog must not open.
    showCategory(-1);
    command("cmdAddURL")->trigger();
    EXPECT_EQ(answered, 0) << "no category is selected";

    addCategory(5, -1, "News");
    showCategory(5);
    // Counted after the category is in place, so the difference comes from the command alone.
    const int before = collection().Count();
    command("cmdAddURL")->trigger();
    ASSERT_EQ(answered, 1);
    ASSERT_EQ(collection().Count(), before + 1);
    // The new bookmark is expected at the end of the collection.
    const TMyBookmarkItem& added = collection().Items(collection().Count() - 1);
    EXPECT_EQ(added.RootType, 1);
    EXPECT_EQ(added.RootID, 5);
    EXPECT_EQ(added.URL, server.url("/page"));
    // The page's title wins over the text the hook put into the dialog.
    EXPECT_EQ(added.Title, "The Page");
    EXPECT_EQ(added.Rating, 0);
}

TEST_F(WebPanelTest, TextViewsShowThePageAsPlainTextWithoutSecrets)
{
    // The page holds something for each view: an entity in the title, a script, a relative link, a
    // picture, and a form with a text and a password field.
    server.setPage("/views",
                   "<html><head><title>Views &amp; more</title><script src='/app.js'></script></head><body>"
                   "<p>Hello <b>reader</b></p><a href='/next'>next</a><img src='/pic.png'>"
                   "<form><input name='user' value='ann'><input type='password' name='pw' value='s3cret'></form>"
                   "</body></html>");
    server.setPage("/app.js", "var loaded = 1;", "text/javascript");
    ASSERT_TRUE(load(server.url("/views")));

    struct Case {
        TPageView view;
        QStringList present;
        QStringList absent;
    };
    // Addresses written relative in the page come out in full: /next is expected with the server's
    // address in front. The HTML view keeps the entity in the title, the properties show it
    // decoded, and a password appears as "(hidden)".
    const Case cases[] = {
        {TPageView::Html, {"<b>reader</b>", "<title>Views &amp; more</title>"}, {}},
        {TPageView::Text, {"Hello reader"}, {"<b>"}},
        {TPageView::Links, {server.url("/next")}, {}},
        {TPageView::Images, {server.url("/pic.png")}, {}},
        {TPageView::Fields, {"input (text) name=user value=ann", "name=pw value=(hidden)"}, {"s3cret"}},
        {TPageView::Properties, {"Title: Views & more", "Script: " + server.url("/app.js")}, {}},
    };
    for (const Case& c : cases) {
        // A fresh spy each round, made before the view is asked for, so that neither a quick fill
        // is missed nor an earlier one counted.
        QSignalSpy filled(web, &TWebPanel::textPageFilled);
        web->ShowPageView(c.view);
        ASSERT_TRUE(filled.wait(kLoadMs));
        // The page buttons follow from the first view on.
        EXPECT_TRUE(command("cmdWEB02")->isChecked());
        EXPECT_FALSE(command("cmdWEB01")->isChecked());
        const QString text = web->RichEditWB1->toPlainText();
        for (const QString& part : c.present)
            EXPECT_TRUE(text.contains(part)) << int(c.view) << " lacks " << part.toStdString() << "\n" << text.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(text.contains(part)) << int(c.view) << " shows " << part.toStdString();
    }
    EXPECT_TRUE(web->IsTextPageShown());
    EXPECT_TRUE(command("cmdWEB02")->isChecked());
    EXPECT_FALSE(command("cmdWEB01")->isChecked());
    EXPECT_TRUE(web->RichEditWB1->isReadOnly());

    QSignalSpy filled(web, &TWebPanel::textPageFilled);
    // The page information fills the same text page, so the same signal tells when it is ready.
    web->mnuPageInformation->trigger();
    ASSERT_TRUE(filled.wait(kLoadMs));
    // The page came over plain HTTP, which is what the text reports.
    EXPECT_TRUE(web->RichEditWB1->toPlainText().contains("The site is not secured."));
    EXPECT_TRUE(web->RichEditWB1->toPlainText().contains("The Web SIte Security Zone Is: Local intranet"));

    // The first page button leads back from the text to the browser page.
    command("cmdWEB01")->trigger();
    EXPECT_FALSE(web->IsTextPageShown());
}

TEST_F(WebPanelTest, ZoomListSetsTheBodysZoomFromTenPercentToTenfold)
{
    server.setPage("/zoom", "<html><head><title>Zoom</title></head><body>z</body></html>");
    ASSERT_TRUE(load(server.url("/zoom")));
    EXPECT_EQ(web->cScale->currentText(), "100%");
    // Pairs of list position and expected zoom: position 0 is a tenth, 4 the normal size and 7
    // tenfold. Ending with 1 also shows that the zoom can be undone.
    for (const auto& [index, zoom] : {std::pair{7, "10"}, std::pair{0, "0.1"}, std::pair{4, "1"}}) {
        web->cScale->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it.
        emit web->cScale->activated(index);
        EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate("document.body.style.zoom").toString() == zoom; }, kLoadMs))
            << zoom;
    }
}

TEST_F(WebPanelTest, MailsThePageAndItsAddressThroughTheDesktopMailerWithoutAShell)
{
    // A title a shell would act on: it must reach the mailer as one plain argument.
    const QString title = "Mail $(touch pwned) `touch pwned`; 'single' \"double\" & more";
    // Escaped for the HTML source, so that the browser decodes it back to the exact title expected
    // in the mailer's arguments.
    server.setPage("/mail", "<html><head><title>" + title.toHtmlEscaped().toUtf8()
                                + "</title></head><body><p>Body of the mailed page</p></body></html>");
    ASSERT_TRUE(load(server.url("/mail")));

    // A stand-in mailer first in PATH: it writes down its arguments and copies the
    // attachment at the moment it is started.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString log = bin.filePath("arguments.log");
    const QString copy = bin.filePath("attachment.copy");
    // The script writes one argument per line, then copies the file named after --attach, and
    // writes the end mark last. Whoever sees the mark therefore knows that the copy is finished
    // too.
    lhtest::WriteFixtureFile(bin.filePath("xdg-email"),
                             ("#!/bin/sh\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n"
                              "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" '" + copy + "'; shift; done\n"
                              "echo '--end--' >> '" + log + "'\n")
                                 .toUtf8());
    QFile::setPermissions(bin.filePath("xdg-email"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // Put in front of the old value, so this mailer is found first and the script still finds cp.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", oldPath); });
    // Before the mailer has run there is no log, which reads as an empty list, so this can be
    // polled.
    const auto mailerLines = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };

    form->findChild<QAction*>("mnuSendThePageInMail")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mailerLines().contains("--end--"); }, kLoadMs)) << noticeTexts().join('\n').toStdString();
    const QStringList sent = mailerLines();
    // Six arguments and the end mark. A title split into words or run through a shell would change
    // the count or the text.
    ASSERT_EQ(sent.size(), 7) << sent.join('\n').toStdString();
    EXPECT_EQ(sent.mid(0, 5), (QStringList{"--subject", title, "--body", server.url("/mail"), "--attach"}));
    const QFileInfo attachment(sent.at(5));
    EXPECT_EQ(attachment.fileName(), "Site.html");
    EXPECT_FALSE(attachment.absolutePath().startsWith(QDir::currentPath())) << "never in the working folder";
    EXPECT_EQ(QFileInfo(attachment.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions()) << "the folder is private";
    // The file was complete when the mailer was started.
    QFile copied(copy);
    // The copy is read, not the attachment: it holds what was there when the mailer ran, so a file
    // still being written would show up cut short.
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    const QByteArray saved = copied.readAll();
    EXPECT_TRUE(saved.contains("Body of the mailed page"));
    EXPECT_TRUE(saved.trimmed().endsWith("</html>"));

    form->findChild<QAction*>("mnuSendTheUrlInMail")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mailerLines().count("--end--") == 2; }, kLoadMs));
    // The log is appended to, so the second run starts after the seven lines of the first. It has
    // the same subject and body but no attachment.
    EXPECT_EQ(mailerLines().mid(7), (QStringList{"--subject", title, "--body", server.url("/mail"), "--end--"}));
    // A shell that acted on the title would have left this file in its working folder; the test's
    // own folder and the mailer's are both checked.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    EXPECT_FALSE(QFile::exists(bin.filePath("pwned")));
}

TEST_F(WebPanelTest, DownloadsAreSavedWhereTheUserSaysWithProgressAndNeverRun)
{
    // A script offered for download, sent slowly in pieces.
    const QString marker = lhtest::currentHome().root() + "/the-download-ran";
    lhtest::HttpTestRoute route;
    // The attachment header makes the engine download the address instead of showing it, and
    // supplies the name to suggest.
    route.headers = {{"Content-Type", "application/x-sh"}, {"Content-Disposition", "attachment; filename=\"tool.sh\""}};
    // Run as a script, the download would create the marker file, so the marker's absence shows
    // that it was not started.
    route.body = "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n";
    // The engine reports a download's progress about twice a second: long enough to see it.
    for (int i = 0; i < 8; ++i)
        route.chunks << "# " + QByteArray(64 * 1024, char('a' + i)) + "\n";
    // Eight pieces 400 ms apart take about three seconds, enough for several reports. Each piece
    // starts with "# ", so the whole remains a valid script.
    route.chunkDelayMs = 400;
    server.setRoute("/tool.sh", route);
    server.setPage("/start", "<html><head><title>Start</title></head><body>s</body></html>");
    ASSERT_TRUE(load(server.url("/start")));

    // Named differently from the server's file, to tell the user's choice from the suggestion.
    const QString target = lhtest::currentHome().root() + "/saved/my-tool.sh";
    QDir().mkpath(QFileInfo(target).absolutePath());
    QStringList asked;
    TWebPanel::SetFileChooser([&](const QString& caption, const QString& suggested) {
        asked << caption << suggested;
        return target;
    });
    web->Navigate(QUrl(server.url("/tool.sh")));
    QStringList progress;
    const bool finished = QTest::qWaitFor(
        [&] {
            // Collected while waiting, because the panel is empty again once the download has
            // ended.
            if (!panel(3).isEmpty() && !progress.contains(panel(3)))
                progress << panel(3);
            return logLines().contains("Download completed : my-tool.sh");
        },
        kLoadMs);
    ASSERT_TRUE(finished) << logLines().join('\n').toStdString() << noticeTexts().join('\n').toStdString();

    // One question leaves two entries, caption and suggestion, so two means the user was asked
    // once.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0), "Save download");
    EXPECT_EQ(QFileInfo(asked.at(1)).fileName(), "tool.sh");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), route.body + route.chunks.join());
    // The saved script must not carry the permission to be run.
    EXPECT_FALSE(QFileInfo(target).isExecutable());
    EXPECT_FALSE(QFile::exists(marker)) << "nothing downloaded is run";
    // Matches 1 % to 99 %, so a jump straight from 0 to 100 would not pass as progress.
    EXPECT_FALSE(progress.filter(QRegularExpression("^[1-9][0-9]? %$")).isEmpty()) << progress.join(", ").toStdString();
    EXPECT_TRUE(panel(3).isEmpty()) << "the panel is cleared when the download ends";
    EXPECT_EQ(web->CurrentUrl(), QUrl(server.url("/start"))) << "the page stays";

    // Cancelling the dialog saves nothing anywhere.
    TWebPanel::SetFileChooser([](const QString&, const QString&) { return QString(); });
    // The first download is removed, or it would be taken for one saved after the cancelled
    // dialog.
    QFile::remove(target);
    const int requestsBefore = server.requestsFor("/tool.sh").size();
    web->Navigate(QUrl(server.url("/tool.sh")));
    // The request has to reach the server first; otherwise the checks below would pass before
    // anything had happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsFor("/tool.sh").size() > requestsBefore; }, kLoadMs));
    QTest::qWait(1500);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(QDir::home().filePath("Downloads")).entryList(QDir::Files).isEmpty());
    // The first download's line must be gone as well, since the log starts over with a new
    // navigation.
    EXPECT_EQ(logLines().filter("Download completed").size(), 0);
}

TEST_F(WebPanelTest, CharacterSetEntriesReReadPagesThatDeclareNone)
{
    // Three bytes that read differently in each set; neither server nor page names one.
    server.setPage("/bytes", "<html><head><title>Bytes</title></head><body>\xE1\xE2\xE3</body></html>");
    ASSERT_TRUE(load(server.url("/bytes")));
    // The third byte, E3, tells the last two sets apart: it reads ă in the Central European set
    // and ã in the Western one, while E1 and E2 give á and â in both.
    const struct {
        const char* caption;
        QString text;
    } cases[] = {
        {"Greek (Windows)", QString::fromUtf8("αβγ")},
        {"Central European (ISO)", QString::fromUtf8("áâă")},
        {"Western European (ISO)", QString::fromUtf8("áâã")},
    };
    for (const auto& c : cases) {
        chooseEncoding(c.caption);
        // Polled, as the text may follow a moment after the page is reported as loaded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bodyText() == c.text; }, kLoadMs)) << c.caption << " " << bodyText().toStdString();
        EXPECT_TRUE(entryOf(web->EncodingMenu, c.caption)->isChecked()) << c.caption;
        // The notice about a page keeping its own set must not appear here, because this page
        // declares none.
        EXPECT_FALSE(panel(0).contains("character set")) << c.caption << ": " << panel(0).toStdString();
    }

    // A local file is read again the same way.
    const QString local = lhtest::currentHome().root() + "/bytes.html";
    lhtest::WriteFixtureFile(local, "<html><head><title>Local</title></head><body>\xE1\xE2\xE3</body></html>");
    ASSERT_TRUE(load(QUrl::fromLocalFile(local).toString()));
    chooseEncoding("Greek (Windows)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return bodyText() == QString::fromUtf8("αβγ"); }, kLoadMs)) << bodyText().toStdString();

    // A page that declares its set keeps it, and the status bar says so.
    server.setPage("/declared", "<html><head><meta charset='utf-8'><title>Own</title></head><body>\xC3\xA4</body></html>");
    ASSERT_TRUE(load(server.url("/declared")));
    chooseEncoding("Greek (Windows)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel(0) == "The page keeps its own character set: UTF-8"; }, kLoadMs))
        << panel(0).toStdString();
    // The bytes C3 A4 are one ä in UTF-8; read as Greek they would give two other characters.
    EXPECT_EQ(bodyText(), QString::fromUtf8("ä"));
}

TEST_F(WebPanelTest, TextSizeEntriesSetTheFontSizeExceptWhileAPageLoads)
{
    server.setPage("/size", "<html><head><title>Size</title></head><body><p id='t'>text</p></body></html>");
    ASSERT_TRUE(load(server.url("/size")));
    // Reads the size the engine computed. The page sets none itself, so this is the default font
    // size the menu changes.
    const auto fontSize = [&] {
        return evaluate("getComputedStyle(document.getElementById('t')).fontSize").toString();
    };
    EXPECT_EQ(fontSize(), "16px");
    // Medium comes last on purpose: the part below starts from its checked entry and its 16
    // pixels.
    for (const auto& [caption, size] : {std::pair{"Largest", "24px"}, std::pair{"Smallest", "11px"},
                                        std::pair{"Large", "19px"}, std::pair{"Medium", "16px"}}) {
        entryOf(web->TextSizeMenu, caption)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fontSize() == size; }, kLoadMs)) << caption << " " << fontSize().toStdString();
        // The chosen entry must be checked and the others must not, as in a group of radio
        // buttons.
        for (QAction* entry : web->TextSizeMenu->actions())
            EXPECT_EQ(entry->isChecked(), entry->text() == caption) << caption;
    }

    // While a page is still loading the size and the checked entry stay.
    lhtest::HttpTestRoute slow;
    slow.headers = {{"Content-Type", "text/html"}};
    slow.body = "<html><body>";
    // The server sends the headers and then stalls, which keeps the page loading for as long as
    // the test needs.
    slow.hang = lhtest::HttpTestRoute::Hang::AfterHeaders;
    server.setRoute("/slow", slow);
    web->Navigate(QUrl(server.url("/slow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return web->IsBusy(); }, kLoadMs));
    entryOf(web->TextSizeMenu, "Largest")->trigger();
    EXPECT_TRUE(entryOf(web->TextSizeMenu, "Medium")->isChecked());
    EXPECT_FALSE(entryOf(web->TextSizeMenu, "Largest")->isChecked());
    // Asked from the settings, as the page is still loading and has no finished document to
    // measure.
    EXPECT_EQ(web->view()->settings()->fontSize(QWebEngineSettings::DefaultFontSize), 16);
    // Ends the stalled load, which would not finish by itself.
    web->Stop();
}

TEST_F(WebPanelTest, SnapshotFromTheTextPageShowsTheBrowserPageAndPicturesIt)
{
    // A plain blue page gives the picture a colour that a blank view would not have.
    server.setPage("/shot", "<html><head><title>Shot</title></head><body style='background:#0000ff'>s</body></html>");
    form->resize(900, 700);
    form->show();
    // The page is drawn only in a window that is on screen, and the picture needs a drawn page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(load(server.url("/shot")));
    QSignalSpy filled(web, &TWebPanel::textPageFilled);
    // The text page is brought to the front first, so the command has to switch back before it can
    // take the picture.
    web->ShowPageView(TPageView::Html);
    ASSERT_TRUE(filled.wait(kLoadMs));
    ASSERT_TRUE(web->IsTextPageShown());

    QImage shown;
    // The hook keeps the image and closes the viewer as if the user had dismissed it.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        shown = static_cast<TfrmImageViewer&>(dialog).Image();
        return int(QDialog::Rejected);
    });
    form->findChild<QAction*>("CreatesnapshotofpageBMP1")->trigger();
    // The picture is taken in the event loop, some time after the command returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isNull(); }, kLoadMs));
    EXPECT_FALSE(web->IsTextPageShown());
    EXPECT_TRUE(command("cmdWEB01")->isChecked());
    EXPECT_FALSE(command("cmdWEB02")->isChecked());
    // The middle of the picture lies far from the single letter at the top left, so it shows pure
    // background.
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue)) << "the page, not a blank view";
}

/*
 * Runs whole page fetches against a small HTTP test server and checks the fields that come out,
 * such as status, title, links, icon file and encoding. The usual path is to register a route,
 * call Fetch, which waits for the end and records the signals sent on the way, and compare the
 * result. The cancel tests drive TPageFetch themselves because they must act while it runs. The
 * last two tests cover addresses that name a file on disk.
 */
#include "web/page_fetch.h"

#include "support/http_test_server.h"
#include "support/isolated_home.h"
#include "web/page_charset.h"
#include "web/page_fetch_local.h"
#include "web/page_request.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCodec>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using lhtest::HttpTestRoute;
using lhtest::HttpTestServer;

// A page with the title across lines, the two meta tags with their attributes in either
// order, an icon link and one link of each kind.
const QByteArray kFullPage =
    "<html><head>\r\n<title>The\r\n  Example\tPage</title>\r\n"
    "<meta name=\"keywords\" content=\"alpha, beta\">\r\n"
    "<meta content=\"A page for tests\" name=\"description\">\r\n"
    "<link rel=\"shortcut icon\" href=\"/img/site.ico\">\r\n"
    "</head><body>\r\n"
    "<a href=\"http://other.example/\">other</a>\r\n"
    "<a href=\"mailto:someone@example.com\">mail</a>\r\n"
    "<a href=\"about.html\">about</a>\r\n"
    "<img src=\"logo.gif\">\r\n"
    "</body></html>\r\n";

QString IconFolder() { return lhtest::currentHome().appHome() + "/Icofiles/"; }

// What one fetch produced: its result plus the signals seen on the way. mostBytesRead stays -1
// when no progress signal came, which keeps that case apart from a progress of 0.
struct RecordedFetch {
    TPageFetchResult result;
    QStringList messages;
    qint64 mostBytesRead = -1;
};

// Runs one fetch to its end with a TPageFetch of its own. The default iconFolder is worked out
// anew at each call, so it follows the home folder in use at that moment.
RecordedFetch Fetch(const QString& address, int timeoutMs = 5000, const QString& iconFolder = IconFolder())
{
    TPageFetch fetch;
    fetch.setTimeoutMs(timeoutMs);
    fetch.setIconFolder(iconFolder);
    RecordedFetch recorded;
    // Connected before fetchAndWait, which blocks until the fetch has ended; a later connection
    // would miss the signals.
    QObject::connect(&fetch, &TPageFetch::statusMessage, [&](const QString& text) { recorded.messages << text; });
    QObject::connect(&fetch, &TPageFetch::progress, [&](qint64 read, qint64) { recorded.mostBytesRead = std::max(recorded.mostBytesRead, read); });
    recorded.result = fetch.fetchAndWait(address);
    EXPECT_FALSE(fetch.isRunning());
    return recorded;
}

TEST(PageFetch, FillsTheFieldsFromThePageAndStoresTheSiteIcon)
{
    HttpTestServer server;
    server.setPage("/page.html", kFullPage);
    HttpTestRoute icon;
    icon.headers = {{"Content-Type", "image/x-icon"}};
    // The length is passed because the data starts with a zero byte; without it the array would
    // end there and be empty.
    icon.body = QByteArray("\0\0\1\0icon-bytes", 14);
    server.setRoute("/img/site.ico", icon);
    const QString url = server.url("/page.html");

    const RecordedFetch fetched = Fetch(url);
    const TPageFetchResult& r = fetched.result;

    EXPECT_TRUE(r.Succeeded()) << r.ErrorMessage.toStdString();
    EXPECT_FALSE(r.LocalFile);
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.StatusText, "OK");
    EXPECT_EQ(r.Size, kFullPage.size());
    EXPECT_EQ(fetched.mostBytesRead, kFullPage.size());
    EXPECT_EQ(r.Title, "The Example Page");
    EXPECT_EQ(r.Keywords, "alpha, beta");
    EXPECT_EQ(r.Description, "A page for tests");
    EXPECT_EQ(r.IconUrl, server.url("/img/site.ico"));
    EXPECT_EQ(r.HTTPLinks, QStringList{"http://other.example/"});
    EXPECT_EQ(r.EMails, QStringList{"someone@example.com"});
    EXPECT_TRUE(r.Local.contains("about.html")) << r.Local.join(' ').toStdString();
    EXPECT_TRUE(r.Images.join(' ').contains("logo.gif")) << r.Images.join(' ').toStdString();

    // One file per host, named without the characters a file name cannot hold.
    EXPECT_EQ(QDir(r.IconFile).absolutePath(), QDir(IconFolder() + "127.0.0.1.ico").absolutePath());
    QFile saved(r.IconFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), icon.body);

    // The whole list is compared, so an extra, missing or reordered message fails too. The double
    // spaces belong to the texts, and the icon is fetched before the parsing is announced.
    EXPECT_EQ(fetched.messages, (QStringList{"Connecting to " + url, "Read HTML : " + url,
                                             "Get icon file  " + r.IconUrl, "Parsing HTML ...  ",
                                             "Completed"}));
    for (const lhtest::HttpRecordedRequest& request : server.requests())
        EXPECT_EQ(request.header("User-Agent"), TPageRequest::UserAgent);
}

// codec must name a set Qt knows: codecForName gives null for others, and its result is used at
// once.
QByteArray Encoded(const QString& text, const char* codec)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

// A page with `head` in its head and `title` as its title, all in one encoding.
QByteArray PageIn(const char* codec, const QString& title, const QString& head = {})
{
    return Encoded("<html><head>" + head + "<title>" + title + "</title></head><body>x</body></html>", codec);
}

TEST(PageFetch, PagesAreReadInTheCharacterSetTheyDeclareOrShow)
{
    const QString russian = QString::fromUtf8("Привет, мир");
    const QString french = QString::fromUtf8("Café À la carte");
    const QString japanese = QString::fromUtf8("日本語のページ");
    // As many characters as the scan for meta tags reads bytes. Placed before a meta tag, it
    // pushes the tag out of the scan's reach.
    const QString filler = "<p>" + QString(kMetaPrescanBytes, u'x') + "</p>";
    // The rows fix which source wins: a byte-order mark beats the header, the header beats a meta
    // tag, and without any of them the bytes decide. The French text in ISO-8859-1 is not valid
    // UTF-8, since byte 0xE9 is followed by a space, so it is read as windows-1252. In the last
    // row the Russian letters are bytes from 0xC0 up, where windows-1252 and Latin-1 agree, so
    // fromLatin1 gives the expected title.
    const struct {
        const char* name;
        QByteArray body;
        QByteArray contentType;
        QString title;
        const char* encoding;
    } cases[] = {
        {"header charset", PageIn("windows-1251", russian), "text/html; charset=windows-1251", russian, "windows-1251"},
        {"meta charset", PageIn("KOI8-R", russian, "<meta charset=\"koi8-r\">"), "text/html", russian, "KOI8-R"},
        {"http-equiv", PageIn("ISO-8859-1", french, "<meta http-equiv=Content-Type content='text/html; charset=ISO-8859-1'>"),
         "text/html", french, "windows-1252"},
        {"quoted header charset", PageIn("Shift_JIS", japanese), "text/html;charset=\"Shift_JIS\"", japanese, "Shift_JIS"},
        {"header before meta", PageIn("KOI8-R", russian, "<meta charset=windows-1251>"), "text/html; charset=KOI8-R",
         russian, "KOI8-R"},
        {"commented meta", PageIn("windows-1251", russian, "<!-- <meta charset=koi8-r> --><meta charset=windows-1251>"),
         "text/html", russian, "windows-1251"},
        {"byte-order mark", "\xEF\xBB\xBF" + PageIn("UTF-8", russian), "text/html; charset=windows-1251", russian, "UTF-8"},
        {"UTF-16 mark", "\xFF\xFE" + PageIn("UTF-16LE", japanese), "text/html", japanese, "UTF-16LE"},
        {"valid UTF-8", PageIn("UTF-8", japanese), "text/html", japanese, "UTF-8"},
        {"undeclared 8-bit", PageIn("ISO-8859-1", french), "text/html", french, "windows-1252"},
        {"meta too far down", PageIn("windows-1251", russian, filler + "<meta charset=windows-1251>"), "text/html",
         QString::fromLatin1(Encoded(russian, "windows-1251")), "windows-1252"},
    };
    HttpTestServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setPage("/page.html", c.body, c.contentType);
        const TPageFetchResult r = Fetch(server.url("/page.html")).result;
        EXPECT_EQ(r.Title, c.title);
        EXPECT_EQ(r.PageEncoding, c.encoding);
        // The bytes are kept as received, byte-order mark included, so that they can be decoded
        // again in another set.
        EXPECT_EQ(r.PageBytes, c.body);
    }
}

TEST(PageFetch, APageWithoutTitleMetaOrIconEmptiesThoseFieldsAndRequestsNoIcon)
{
    HttpTestServer server;
    server.setPage("/plain.html", "<html><head><link rel=\"stylesheet\" href=\"s.css\"></head>"
                                  "<body>Just text</body></html>");

    const TPageFetchResult r = Fetch(server.url("/plain.html")).result;

    EXPECT_TRUE(r.Succeeded());
    EXPECT_TRUE(r.Title.isEmpty());
    EXPECT_TRUE(r.Keywords.isEmpty());
    EXPECT_TRUE(r.Description.isEmpty());
    EXPECT_TRUE(r.IconUrl.isEmpty());
    EXPECT_TRUE(r.IconFile.isEmpty());
    EXPECT_EQ(server.requests().size(), 1) << "no guessed /favicon.ico";
}

TEST(PageFetch, FailedFetchesRecordTheStatusAndLeaveTheFieldsEmpty)
{
    HttpTestServer server;
    server.setRedirect("/old", 302, "/new");
    server.setPage("/new", kFullPage);
    HttpTestRoute hanging;
    hanging.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/hang", hanging);

    // A status of -1 means that no status line came, as with /hang. StatusText and the error
    // message word 302 differently, Moved Temporarily against Found, so each has its own column.
    const struct {
        const char* path;
        int status;
        const char* statusText;
        const char* messagePart;
    } cases[] = {
        {"/missing", 404, "Not Found", "404 Not Found"},
        {"/old", 302, "Moved Temporarily", "302 Found"},
        {"/hang", -1, "Unknown Response", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const RecordedFetch fetched = Fetch(server.url(c.path), 300);
        const TPageFetchResult& r = fetched.result;
        EXPECT_EQ(r.StatusCode, c.status);
        EXPECT_EQ(r.StatusText, c.statusText);
        EXPECT_TRUE(r.ErrorMessage.contains(c.messagePart)) << r.ErrorMessage.toStdString();
        // The error is also the last status message, in place of Completed.
        EXPECT_EQ(fetched.messages.last(), r.ErrorMessage);
        EXPECT_EQ(r.Size, 0);
        EXPECT_TRUE(r.Title.isEmpty());
        EXPECT_TRUE(r.Hyperlinks.isEmpty() && r.Local.isEmpty());
        EXPECT_TRUE(r.IconUrl.isEmpty());
    }
    EXPECT_TRUE(server.requestsFor("/new").isEmpty()) << "the redirect target is not fetched";
}

TEST(PageFetch, AFailedIconDownloadKeepsThePageAndTheOldIcon)
{
    HttpTestServer server;
    server.setPage("/page.html", kFullPage);  // its icon path answers 404
    // An icon from an earlier fetch is put where this one would be saved, to show that a failed
    // download neither overwrites nor deletes it.
    QDir().mkpath(IconFolder());
    QFile old(IconFolder() + "127.0.0.1.ico");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old icon");
    old.close();

    const TPageFetchResult r = Fetch(server.url("/page.html")).result;

    EXPECT_EQ(r.StatusCode, 200) << "the page's status, not the icon's";
    EXPECT_EQ(r.Title, "The Example Page");
    EXPECT_EQ(r.ErrorMessage, "Icon: HTTP/1.1 404 Not Found");
    EXPECT_TRUE(r.IconFile.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old icon");
}

TEST(PageFetch, ALargePageIsCutAtTheCapAndStillParsed)
{
    HttpTestServer server;
    HttpTestRoute large;
    // Half a megabyte over the cap, so the page has to be cut and Size must equal the cap exactly.
    large.generatedBytes = TPageRequest::DefaultMaxBytes + 512 * 1024;
    server.setRoute("/large", large);

    // The caller's event loop keeps turning while megabytes are read and scanned.
    QElapsedTimer sinceTick;
    // Each tick takes the time since the one before. A blocked event loop delivers no ticks, so a
    // block appears as one long gap at the next tick; with a free loop the gaps stay near 20 ms.
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(20);
    const TPageFetchResult r = Fetch(server.url("/large")).result;
    ticker.stop();

    EXPECT_TRUE(r.Succeeded()) << r.ErrorMessage.toStdString();
    EXPECT_TRUE(r.Truncated);
    EXPECT_EQ(r.Size, TPageRequest::DefaultMaxBytes);
    EXPECT_LT(longestGap, 1000);
}

TEST(PageFetch, CancelEndsTheFetchWithAnError)
{
    HttpTestServer server;
    HttpTestRoute hanging;
    hanging.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/hang", hanging);

    TPageFetch fetch;
    // The timer can fire during the fetch only because fetchAndWait runs an event loop. With fetch
    // as its context object, the call is dropped if fetch is gone by then.
    QTimer::singleShot(100, &fetch, [&fetch] { fetch.cancel(); });
    const TPageFetchResult r = fetch.fetchAndWait(server.url("/hang"));

    EXPECT_EQ(r.StatusCode, -1);
    EXPECT_EQ(r.ErrorMessage, "Cancelled");
}

TEST(PageFetch, CancelStopsTheScanOfALargePage)
{
    // Megabytes of links: scanning them all takes far longer than stopping.
    QByteArray page;
    // Each line adds 48 bytes. The last one is added at a size of at most the cap minus 65, so the
    // page ends at least 17 bytes below the cap and is not cut.
    while (page.size() < TPageRequest::DefaultMaxBytes - 64)
        page += "<a href=\"http://example.com/page.html\">link</a>\n";
    HttpTestServer server;
    server.setPage("/links.html", page);

    TPageFetch fetch;
    QTimer watcher;
    // Polls until the scan has begun, so the cancel hits the scan and not the download. If the
    // scan ended before a tick saw it, the assertion on Cancelled below would stop the test.
    QObject::connect(&watcher, &QTimer::timeout, &fetch, [&fetch] {
        if (fetch.isScanning())
            fetch.cancel();
    });
    watcher.start(1);
    const TPageFetchResult r = fetch.fetchAndWait(server.url("/links.html"));
    ASSERT_EQ(r.ErrorMessage, "Cancelled");

    QElapsedTimer sinceCancel;
    sinceCancel.start();
    // fetchAndWait can return while the scan is still winding down, so the rest is timed here.
    // msleep runs no event loop, so isScanning has to turn false without one. The 5000 ms limit
    // ends the loop if the scan does not stop.
    while (fetch.isScanning() && sinceCancel.elapsed() < 5000)
        QThread::msleep(5);
    // The scanners finish the pass they are in; the whole scan takes several times longer.
    EXPECT_LT(sinceCancel.elapsed(), 1000);
}

TEST(PageFetch, AnExistingLocalFileIsReadWithoutTheNetwork)
{
    const QString folder = lhtest::currentHome().root() + "/files";
    QDir().mkpath(folder);
    QFile file(folder + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("twelve bytes");
    file.close();

    // The spaces around the path must be trimmed before the file is looked up.
    const RecordedFetch fetched = Fetch("  " + file.fileName() + "  ");
    const TPageFetchResult& r = fetched.result;

    EXPECT_TRUE(r.LocalFile);
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.StatusText, "OK");
    EXPECT_EQ(r.Title, "notes.txt");
    EXPECT_EQ(r.Size, 12);
    ASSERT_EQ(r.FileInfoLines.size(), 3);
    EXPECT_EQ(r.FileInfoLines[0], "notes.txt");
    EXPECT_EQ(r.FileInfoLines[2], "12 bytes");
    EXPECT_TRUE(fetched.messages.isEmpty());
}

TEST(PageFetch, OnlyExistingFilesWithoutAWebProtocolNameCountAsLocal)
{
    const QString folder = lhtest::currentHome().root();
    // All three files must exist, so that the names with Ftp and Http are turned down for the name
    // and not for being absent. Opening for writing is enough to create them.
    for (const char* name : {"plain.txt", "my-Ftp-notes.txt", "HttpDocs.txt"}) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        QString address;
        bool local;
    } cases[] = {
        {folder + "/plain.txt", true},
        {folder + "/missing.txt", false},
        {folder, false},
        {folder + "/my-Ftp-notes.txt", false},
        {folder + "/HttpDocs.txt", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(IsLocalFileAddress(c.address), c.local);
    }
}

} // namespace

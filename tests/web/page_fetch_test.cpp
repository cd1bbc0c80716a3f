#include "web/page_fetch.h"

#include "platform/code_page.h"
#include "support/http_test_server.h"
#include "support/isolated_home.h"
#include "web/page_fetch_local.h"
#include "web/page_request.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

struct RecordedFetch {
    TPageFetchResult result;
    QStringList messages;
    qint64 mostBytesRead = -1;
};

RecordedFetch Fetch(const QString& address, int timeoutMs = 5000, const QString& iconFolder = IconFolder())
{
    TPageFetch fetch;
    fetch.setTimeoutMs(timeoutMs);
    fetch.setIconFolder(iconFolder);
    RecordedFetch recorded;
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

    EXPECT_EQ(fetched.messages, (QStringList{"Connecting to " + url, "Read HTML : " + url,
                                             "Get icon file  " + r.IconUrl, "Parsing HTML ...  ",
                                             "Completed"}));
    for (const lhtest::HttpRecordedRequest& request : server.requests())
        EXPECT_EQ(request.header("User-Agent"), TPageRequest::UserAgent);
}

TEST(PageFetch, PageTextComesThroughTheSystemCodePage)
{
    HttpTestServer server;
    server.setPage("/cp.html", "<title>Caf\xe9 \xc0 la carte</title>");
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    const TPageFetchResult r = Fetch(server.url("/cp.html")).result;
    SetSystemCodePage("");

    EXPECT_EQ(r.Title, QString::fromUtf8("Café À la carte"));
    EXPECT_EQ(r.Size, 30);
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
    large.generatedBytes = TPageRequest::DefaultMaxBytes + 512 * 1024;
    server.setRoute("/large", large);

    // The caller's event loop keeps turning while megabytes are read and scanned.
    QElapsedTimer sinceTick;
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
    QTimer::singleShot(100, &fetch, [&fetch] { fetch.cancel(); });
    const TPageFetchResult r = fetch.fetchAndWait(server.url("/hang"));

    EXPECT_EQ(r.StatusCode, -1);
    EXPECT_EQ(r.ErrorMessage, "Cancelled");
}

TEST(PageFetch, CancelStopsTheScanOfALargePage)
{
    // Megabytes of links: scanning them all takes far longer than stopping.
    QByteArray page;
    while (page.size() < TPageRequest::DefaultMaxBytes - 64)
        page += "<a href=\"http://example.com/page.html\">link</a>\n";
    HttpTestServer server;
    server.setPage("/links.html", page);

    TPageFetch fetch;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &fetch, [&fetch] {
        if (fetch.isScanning())
            fetch.cancel();
    });
    watcher.start(1);
    const TPageFetchResult r = fetch.fetchAndWait(server.url("/links.html"));
    ASSERT_EQ(r.ErrorMessage, "Cancelled");

    QElapsedTimer sinceCancel;
    sinceCancel.start();
    while (fetch.isScanning() && sinceCancel.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_LT(sinceCancel.elapsed(), 300);
}

TEST(PageFetch, AnExistingLocalFileIsReadWithoutTheNetwork)
{
    const QString folder = lhtest::currentHome().root() + "/files";
    QDir().mkpath(folder);
    QFile file(folder + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("twelve bytes");
    file.close();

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

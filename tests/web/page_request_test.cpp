/*
 * Sends single GET requests with TPageRequest and checks how they end: with a body, with an HTTP
 * error, or with no status at all. Get makes a request object per call and waits for its answer;
 * the cancel test holds the object itself, since it must reach it while the request runs.
 * StatusCode, ErrorMessage and Body are compared together, because none of them alone tells how a
 * request ended.
 */
#include "web/page_request.h"

#include "support/http_test_server.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using lhtest::HttpTestRoute;
using lhtest::HttpTestServer;

TPageResponse Get(const QString& address, int timeoutMs = 5000, const TProxySettings& proxy = {})
{
    TPageRequest request;
    request.setTimeoutMs(timeoutMs);
    request.setProxy(proxy);
    return request.getAndWait(address);
}

TEST(PageRequest, SendsGetWithTheOldBrowserAgentAndReturnsTheBody)
{
    HttpTestServer server;
    server.setPage("/page", "<html><title>Hello</title></html>");

    const TPageResponse response = Get(server.url("/page"));

    EXPECT_TRUE(response.Succeeded()) << response.ErrorMessage.toStdString();
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Body, "<html><title>Hello</title></html>");
    EXPECT_FALSE(response.Truncated);
    ASSERT_EQ(server.requests().size(), 1);
    const lhtest::HttpRecordedRequest& sent = server.requests().first();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.version, "HTTP/1.1");
    EXPECT_EQ(sent.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)");
}

TEST(PageRequest, AnswersOtherThanSuccessKeepTheirCodeAndEndAsErrors)
{
    HttpTestServer server;
    server.setRedirect("/moved", 301, "/target");
    server.setRedirect("/found", 302, "/target");
    server.setPage("/target", "<html>target</html>");
    HttpTestRoute failing;
    failing.status = 500;
    // This body has to be dropped: an answer other than success leaves Body empty, even when the
    // server sent one.
    failing.body = "<html>oops</html>";
    server.setRoute("/failing", failing);

    const struct {
        const char* path;
        int status;
        const char* message;
    } cases[] = {
        {"/moved", 301, "HTTP/1.1 301 Moved Permanently"},
        {"/found", 302, "HTTP/1.1 302 Found"},
        {"/missing", 404, "HTTP/1.1 404 Not Found"},
        {"/failing", 500, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TPageResponse response = Get(server.url(c.path));
        EXPECT_EQ(response.StatusCode, c.status);
        EXPECT_EQ(response.ErrorMessage, QString::fromLatin1(c.message));
        EXPECT_TRUE(response.Body.isEmpty());
    }
    EXPECT_TRUE(server.requestsFor("/target").isEmpty()) << "a redirect must not be followed";
}

TEST(PageRequest, FailuresBeforeAStatusLineGiveMinusOneAndAMessage)
{
    HttpTestServer server;
    HttpTestRoute hanging;
    hanging.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/hang", hanging);

    QTcpServer closed;  // a port that surely has no listener once closed
    // Port 0 lets the system pick a free port. Its number is read before close(), because
    // serverPort gives 0 once the server no longer listens.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    // The first row quotes the 300 ms passed to Get below, so the two numbers must change
    // together. The ftp and file rows fail on the protocol alone.
    const struct {
        QString address;
        QString messagePart;
    } cases[] = {
        {server.url("/hang"), "timed out: no answer within 300 ms"},
        {refusedUrl, "refused"},
        {"ftp://127.0.0.1/file", "Unsupported protocol \"ftp\""},
        {"file:///etc/passwd", "Unsupported protocol \"file\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const TPageResponse response = Get(c.address, 300);
        EXPECT_EQ(response.StatusCode, -1);
        EXPECT_TRUE(response.ErrorMessage.contains(c.messagePart, Qt::CaseInsensitive))
            << response.ErrorMessage.toStdString();
    }
}

TEST(PageRequest, TimeoutCountsStallsNotTheWholeTransfer)
{
    HttpTestServer server;
    HttpTestRoute slow;
    // Four pieces, 150 ms apart, take at least 450 ms in all, which is over the 400 ms limit, yet
    // no single pause reaches it. A limit on the whole transfer would therefore fail here.
    slow.chunks = {"<html><title>", "Slow", " page</title>", "</html>"};
    slow.chunkDelayMs = 150;
    server.setRoute("/slow", slow);
    HttpTestRoute stalled;
    // Here the headers arrive and then nothing, so the code is 200 while the request still ends in
    // an error. A caller cannot judge success by StatusCode alone.
    stalled.hang = HttpTestRoute::Hang::AfterHeaders;
    stalled.body = "<html>announced, never sent</html>";
    server.setRoute("/stalled", stalled);

    const TPageResponse slowResponse = Get(server.url("/slow"), 400);
    EXPECT_TRUE(slowResponse.Succeeded()) << slowResponse.ErrorMessage.toStdString();
    EXPECT_EQ(slowResponse.Body, "<html><title>Slow page</title></html>");

    const TPageResponse stalledResponse = Get(server.url("/stalled"), 300);
    EXPECT_EQ(stalledResponse.StatusCode, 200) << "the status line had arrived";
    EXPECT_TRUE(stalledResponse.ErrorMessage.contains("timed out")) << stalledResponse.ErrorMessage.toStdString();
    EXPECT_TRUE(stalledResponse.Body.isEmpty());
}

TEST(PageRequest, ReadsAtMostTheCapAndKeepsWhatWasRead)
{
    HttpTestServer server;
    HttpTestRoute large;
    // Must stay above DefaultMaxBytes, or nothing would be cut. A cut body still counts as
    // success, and Truncated tells it from a whole one.
    large.generatedBytes = 9 * 1024 * 1024;
    server.setRoute("/large", large);

    const TPageResponse response = Get(server.url("/large"));

    EXPECT_TRUE(response.Succeeded()) << response.ErrorMessage.toStdString();
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Body.size(), TPageRequest::DefaultMaxBytes);
    EXPECT_TRUE(response.Truncated);
}

TEST(PageRequest, CancelEndsAHangingRequestAtOnce)
{
    HttpTestServer server;
    HttpTestRoute hanging;
    hanging.hang = HttpTestRoute::Hang::BeforeStatus;
    server.setRoute("/hang", hanging);

    TPageRequest request;
    // Fires inside the event loop that getAndWait runs. The request is the context object, so the
    // call is dropped if it no longer exists.
    QTimer::singleShot(200, &request, [&request] { request.cancel(); });
    QElapsedTimer clock;
    clock.start();
    const TPageResponse response = request.getAndWait(server.url("/hang"));

    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(response.StatusCode, -1);
    EXPECT_EQ(response.ErrorMessage, "Cancelled");
    EXPECT_FALSE(request.isRunning());
}

TEST(PageRequest, GoesThroughTheProxyWithBasicCredentialsOnlyWhenAsked)
{
    // The test server plays the proxy. The page's host is in the reserved .test domain, which does
    // not resolve publicly, so the page has to come by way of the proxy.
    HttpTestServer proxyServer;
    proxyServer.setPage("/via-proxy", "<html>proxied</html>");

    // Name and password are set in both rounds; the flag alone decides whether they are sent.
    for (const bool basic : {false, true}) {
        SCOPED_TRACE(basic ? "basic" : "no basic");
        TProxySettings proxy;
        proxy.ProxyEnable = true;
        proxy.ProxyServer = "127.0.0.1";
        proxy.ProxyPort = proxyServer.port();
        proxy.ProxyUsername = "NAME";
        proxy.ProxyPassword = "s3cret";
        proxy.BasicAuthentication = basic;

        const TPageResponse response = Get("http://pages.linkhoard.test/via-proxy", 5000, proxy);

        EXPECT_TRUE(response.Succeeded()) << response.ErrorMessage.toStdString();
        EXPECT_EQ(response.Body, "<html>proxied</html>");
        // The server keeps the requests of both rounds, so the last one belongs to this round.
        const lhtest::HttpRecordedRequest sent = proxyServer.requests().last();
        // A proxy gets the full address in the request line, where a plain server would get just
        // the path.
        EXPECT_EQ(sent.target, "http://pages.linkhoard.test/via-proxy");
        EXPECT_EQ(sent.header("Proxy-Authorization"),
                  basic ? QByteArray("Basic ") + QByteArray("NAME:s3cret").toBase64() : QByteArray());
    }
}

TEST(PageRequest, HttpsChecksTheCertificate)
{
    HttpTestServer server;
    server.enableTls();
    server.setPage("/secure", "<html><title>Secure</title></html>");

    // The server's certificate is not among the trusted ones yet, so the handshake fails before
    // any HTTP is sent: no status, and no request recorded.
    const TPageResponse untrusted = Get(server.url("/secure"));
    EXPECT_EQ(untrusted.StatusCode, -1);
    EXPECT_TRUE(untrusted.ErrorMessage.contains("SSL", Qt::CaseInsensitive)) << untrusted.ErrorMessage.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());

    // Once the certificate is trusted the page is fetched like a plain one.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    // The default configuration holds for the whole process, so a copy is changed and the saved
    // one is put back right after the fetch; otherwise later tests would trust this certificate
    // too.
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(server.certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    const TPageResponse trusted = Get(server.url("/secure"));
    QSslConfiguration::setDefaultConfiguration(saved);

    EXPECT_TRUE(trusted.Succeeded()) << trusted.ErrorMessage.toStdString();
    EXPECT_EQ(trusted.StatusCode, 200);
    EXPECT_EQ(trusted.Body, "<html><title>Secure</title></html>");
}

TEST(PageRequest, RequestUrlAcceptsOnlyWebAddresses)
{
    const struct {
        const char* address;
        const char* expected;  // empty: refused
    } cases[] = {
        {"  http://example.com/a?b=1  ", "http://example.com/a?b=1"},
        {"HTTPS://Example.com/", "https://example.com/"},
        {"www.example.com/page", "http://www.example.com/page"},
        {"ftp://example.com/", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(TPageRequest::RequestUrl(c.address).toString(), QString::fromLatin1(c.expected));
    }
}

} // namespace

/*
 * Runs the built command line program's fetch command as a child process against an HTTP server
 * living in the test's own thread. Each test sets up pages, a redirect or a proxy, starts the
 * program through RunCli, and checks the exit code, the JSON on the standard output and the
 * requests the server saw. RunCli spins an event loop while it waits, because the server can
 * answer only while this thread handles events.
 */
#include "settings/options.h"
#include "support/http_test_server.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using lhtest::HttpTestRoute;
using lhtest::HttpTestServer;

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    // Output that is not JSON gives an empty object, whose "status" then reads as 0.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

QString CliProgram() { return QStringLiteral(LH_BINARY_DIR "/linkhoard-cli"); }

// Runs the program without blocking this thread, so the test server keeps answering.
CliRun RunCli(const QStringList& arguments)
{
    CliRun run;
    QProcess process;
    QEventLoop loop;
    // Both signals are needed: a program that fails to start reports errorOccurred and no
    // finished.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(CliProgram(), arguments);
    loop.exec();
    // Still running here means that the 60 seconds ran out. The child is killed and reaped before
    // its output is read, and the test is marked as failed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "linkhoard-cli did not end";
    }
    // The exit code means nothing after a crash or a kill, so -1 stands in, a value that no test
    // expects.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A fatal failure in SetUp keeps the test body from running, so an unbuilt program gives one clear
// message instead of a row of failed checks.
class FetchCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable())
            << "build the linkhoard-cli target first: " << CliProgram().toStdString();
    }
};

TEST_F(FetchCommand, PrintsWhatGetFromWebWouldFillAsJson)
{
    HttpTestServer server;
    // The page puts a line break inside the title, swaps the attribute order in one meta tag and
    // uses a relative icon address. The title must come out with a single space and the icon as a
    // full address.
    server.setPage("/page.html",
                   "<html><head><title>Fetched\r\n page</title>"
                   "<meta content=\"k1, k2\" name=\"keywords\">"
                   "<meta name=\"description\" content=\"About it\">"
                   "<link rel=\"icon\" href=\"favicon.png\"></head><body>"
                   "<a href=\"http://elsewhere.example/\">x</a><a href=\"mailto:a@b.example\">m</a>"
                   "<a href=\"next.html\">n</a><img src=\"pic.jpg\"></body></html>");

    const CliRun run = RunCli({"fetch", server.url("/page.html")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = run.json();
    EXPECT_EQ(json["status"].toInt(), 200);
    EXPECT_EQ(json["statusText"].toString(), "OK");
    EXPECT_GT(json["size"].toInt(), 100);
    EXPECT_EQ(json["title"].toString(), "Fetched page");
    EXPECT_EQ(json["keywords"].toString(), "k1, k2");
    EXPECT_EQ(json["description"].toString(), "About it");
    EXPECT_EQ(json["icon"].toString(), server.url("/favicon.png"));
    EXPECT_EQ(json["httpLinks"].toArray(), QJsonArray{"http://elsewhere.example/"});
    EXPECT_EQ(json["emails"].toArray(), QJsonArray{"a@b.example"});
    EXPECT_TRUE(json["local"].toArray().contains("next.html"));
    EXPECT_EQ(json["images"].toArray().size(), 1);
    EXPECT_TRUE(json["hyperlinks"].isArray());
    EXPECT_TRUE(server.requestsFor("/favicon.png").isEmpty()) << "the command stores no icon";
}

TEST_F(FetchCommand, ExitStatusSaysWhetherAStatusLineArrived)
{
    HttpTestServer server;
    server.setRedirect("/moved", 301, "/elsewhere");
    QString refused;
    {
        // The inner server ends with this block, so its address is one where nothing listens any
        // more.
        HttpTestServer gone;
        refused = gone.url("/");
    }

    const struct {
        QStringList arguments;
        int exitCode;
        // A status of -1 belongs to a fetch that got no status line: JSON is still printed, but
        // the exit code is 1. A 404 or 301 counts as an answer and exits with 0.
        int status;  // 0: no JSON expected
    } cases[] = {
        {{"fetch", server.url("/missing")}, 0, 404},
        {{"fetch", server.url("/moved")}, 0, 301},
        {{"fetch", refused}, 1, -1},
        {{"fetch"}, 2, 0},
        {{"fetch", "a", "b"}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.status != 0) {
            EXPECT_EQ(run.json()["status"].toInt(), c.status);
        }
        if (c.exitCode != 0) {
            EXPECT_FALSE(run.err.trimmed().isEmpty()) << "a reason on stderr";
        }
    }
    // The redirect is reported, not followed.
    EXPECT_TRUE(server.requestsFor("/elsewhere").isEmpty());
}

TEST_F(FetchCommand, UsesTheProxyOfTheSettingsFile)
{
    HttpTestServer proxy;
    proxy.setPage("/through", "<title>Via proxy</title>");
    // The program is a separate process, so these values reach it through the settings file that
    // SaveOptions writes. They have to be saved before it starts.
    InitOptions();
    Options().ProxyEnable = true;
    Options().ProxyServer = "127.0.0.1";
    Options().ProxyPort = proxy.port();
    SaveOptions();

    const CliRun run = RunCli({"fetch", "http://pages.linkhoard.test/through"});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()["title"].toString(), "Via proxy");
    ASSERT_EQ(proxy.requests().size(), 1);
    // The full address in the request line is the form sent to a proxy. The .test domain is
    // reserved and has no public hosts, so the page can come from the proxy alone.
    EXPECT_EQ(proxy.requests().first().target, "http://pages.linkhoard.test/through");
}

} // namespace

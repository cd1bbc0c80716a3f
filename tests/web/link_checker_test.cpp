/*
 * Tests a TLinkChecker from the outside: what it reports for web pages, files and failing
 * addresses, how its counters move, how many requests it sends at once, and what cancelling or
 * deleting it does. Jobs go in through Enqueue, and results come back as signals while an event
 * loop runs, which WaitForRun and Settle provide. Checks made right after Enqueue therefore see
 * the run before any result was delivered. Settle after a run gives unwanted late signals time to
 * show up.
 */
#include "web/link_checker.h"

#include "support/fixture_files.h"
#include "support/http_test_server.h"
#include "support/scripted_tcp_server.h"
#include "system/status_text.h"
#include "link_check_run.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using lhtest::HttpTestServer;
using lhtest::ScriptedTcpServer;

// The title holds a two-byte UTF-8 character, two spaces and a line break, so a correct result
// needs both decoding and the joining of white space: "Café des Amis".
const QByteArray kPage = "<html><head><title>Caf\xc3\xa9  des\n Amis</title>"
                         "<meta name=\"keywords\" content=\"coffee, friends\">"
                         "<meta name=\"description\" content=\"A place to meet\"></head>"
                         "<body>Hello</body></html>";

// The port was free a moment ago and its listener is gone on return, so a connection to it is
// refused.
QString RefusedAddress()
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
}

// A server that answers every request after a pause, so that checks overlap.
ScriptedTcpServer::Script AnswerAfter(int milliseconds)
{
    // The socket is the timer's context object: if it is destroyed during the pause, the answer is
    // dropped instead of being written to a dead socket.
    return [milliseconds](QTcpSocket* socket) {
        QTimer::singleShot(milliseconds, socket, [socket] {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            socket->disconnectFromHost();
        });
    };
}

TEST(LinkChecker, ChecksEveryBookmarkForStatusSizeAndPageFields)
{
    HttpTestServer server;
    server.setPage("/page", kPage, "text/html; charset=utf-8");
    server.setRedirect("/moved", 301, "/elsewhere");
    // The directory is deleted with this object, so it has to live until the run has read the
    // file.
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.html");
    lhtest::WriteFixtureFile(file, QByteArray(1234, 'x'));

    // The page's size is expected in characters of the decoded text, one less than its bytes
    // because é takes two. Cases 5 and 6 name the same file, once as a path and once as a URL, and
    // must give the same result.
    const struct {
        qint32 id;
        QString address;
        int status;
        int size;
        QString title;
        QString error;  // a part of it; empty: none
    } cases[] = {
        {1, server.url("/page"), 200, static_cast<int>(QString::fromUtf8(kPage).size()),
         QString::fromUtf8("Caf\xc3\xa9 des Amis"), {}},
        {2, server.url("/missing"), 404, 0, {}, "404 Not Found"},
        {3, server.url("/moved"), 301, 0, {}, "301"},
        {4, RefusedAddress(), StatusRefused, 0, {}, "refused"},
        {5, file, 200, 1234, "notes.html", {}},
        {6, QUrl::fromLocalFile(file).toString(), 200, 1234, "notes.html", {}},
        {7, "ftp://127.0.0.1/file", -1, 0, {}, "Unsupported protocol"},
    };
    TLinkChecker checker;
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (const auto& c : cases)
        jobs.append({c.id, c.address});
    checker.Enqueue(jobs);
    EXPECT_EQ(checker.Started(), 7) << "queued checks count from the start";
    EXPECT_TRUE(checker.IsChecking(4));
    ASSERT_TRUE(WaitForRun(checker));

    ASSERT_EQ(record.results.size(), 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const TLinkCheckResult* result = record.resultOf(c.id);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Address, c.address);
        EXPECT_EQ(result->StatusCode, c.status);
        EXPECT_EQ(result->PageSize, c.size);
        EXPECT_EQ(result->Title, c.title);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(result->Error.isEmpty()) << result->Error.toStdString();
            EXPECT_EQ(result->Message, "Completed " + c.address + " : OK");
        } else {
            EXPECT_TRUE(result->Error.contains(c.error, Qt::CaseInsensitive)) << result->Error.toStdString();
            EXPECT_EQ(result->Message, "Error. " + result->Error);
        }
        // The text must match exactly, and it is expected for each case, even for the unsupported
        // protocol.
        EXPECT_TRUE(record.progress.contains({c.id, "Connecting " + c.address + " ... "}));
    }
    EXPECT_EQ(record.resultOf(1)->Keywords, "coffee, friends");
    EXPECT_EQ(record.resultOf(1)->Description, "A place to meet");
    EXPECT_TRUE(record.progress.contains({1, "Retrieve " + server.url("/page") + " ... "}));
    EXPECT_TRUE(server.requestsFor("/elsewhere").isEmpty()) << "a redirect is not followed";

    // The counter already includes the result being reported: the first comes with (1, 7), the
    // last with (7, 7).
    for (int i = 0; i < record.counters.size(); ++i)
        EXPECT_EQ(record.counters[i], qMakePair(i + 1, 7));
    EXPECT_EQ(record.runsFinished, 1);
    // Both counters are back at zero once the run is over, so the next run counts from the start.
    EXPECT_EQ(checker.Started(), 0);
    EXPECT_EQ(checker.Finished(), 0);
    EXPECT_FALSE(checker.IsChecking(4));
}

// The second Enqueue comes before the event loop has run, so it joins the run in progress. The
// three jobs share one address and still give three results.
TEST(LinkChecker, AStartedRunTakesLaterJobsIntoItsCounters)
{
    HttpTestServer server;
    server.setPage("/a", "<title>A</title>");
    TLinkChecker checker;
    LinkCheckRecord record(checker);
    checker.Enqueue({{1, server.url("/a")}, {2, server.url("/a")}});
    checker.Enqueue({{3, server.url("/a")}});
    EXPECT_EQ(checker.Started(), 3);
    ASSERT_TRUE(WaitForRun(checker));
    Settle(50);
    EXPECT_EQ(record.results.size(), 3);
    EXPECT_EQ(record.runsFinished, 1) << "one run, one completion";
}

TEST(LinkChecker, RequestsAtOnceStayWithinTheBounds)
{
    // The expected peak is the smaller of the total limit and the limit per host times the hosts
    // in use: min(64, 2 × 1) = 2, min(64, 2 × 2) = 4 and min(3, 6 × 2) = 3.
    const struct {
        int requests;
        int perHost;
        QStringList hosts;
        int most;
    } cases[] = {
        {64, 2, {"127.0.0.1"}, 2},
        {64, 2, {"127.0.0.1", "127.0.0.2"}, 4},
        {3, 6, {"127.0.0.1", "127.0.0.2"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hosts.join(' ').toStdString() + " requests " + std::to_string(c.requests));
        // The pause of 100 ms keeps requests open long enough to overlap; with instant answers the
        // peak might not be reached.
        ScriptedTcpServer server(AnswerAfter(100), {QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2")});
        TLinkChecker checker;
        checker.SetLimits({c.requests, c.perHost});
        LinkCheckRecord record(checker);
        QList<TLinkCheckJob> jobs;
        // The jobs take the hosts in turn: with two hosts, even numbers go to the first and odd
        // ones to the second.
        for (int i = 0; i < 12; ++i)
            jobs.append({i, server.url(QStringLiteral("/%1").arg(i), c.hosts[i % c.hosts.size()])});
        checker.Enqueue(jobs);
        ASSERT_TRUE(WaitForRun(checker));
        EXPECT_EQ(record.results.size(), 12) << "every job is checked in the end";
        EXPECT_EQ(server.requests(), 12);
        // Tested for equality, so a checker that stays below its limits fails as well as one that
        // exceeds them.
        EXPECT_EQ(server.mostAtOnce(), c.most);
    }
}

TEST(LinkChecker, CancelledChecksNeverReport)
{
    ScriptedTcpServer silent([](QTcpSocket*) {});
    HttpTestServer server;
    server.setPage("/ok", "<title>ok</title>");
    TLinkChecker checker;
    checker.SetLimits({1, 6});  // one at a time: job 2 waits behind the silent job 1
    LinkCheckRecord record(checker);
    checker.Enqueue({{1, silent.url("/")}, {2, silent.url("/")}, {3, server.url("/ok")}});

    // Runs the loop just until job 1 reports progress, so that the cancelling below meets one
    // running and one waiting check.
    QEventLoop loop;
    QObject::connect(&checker, &TLinkChecker::Progress, &loop, [&](qint32 id) {
        if (id == 1)
            loop.quit();
    });
    loop.exec();
    checker.Cancel(1);  // running
    checker.Cancel(2);  // waiting
    EXPECT_FALSE(checker.IsChecking(1));
    // Cancelled checks leave the count at once: of three jobs, job 3 remains.
    EXPECT_EQ(checker.Started(), 1);
    ASSERT_TRUE(WaitForRun(checker));
    // Time for a late report of a cancelled check, and for the server to notice the closed
    // connection.
    Settle(100);

    ASSERT_EQ(record.results.size(), 1);
    EXPECT_EQ(record.results[0].BookmarkID, 3);
    EXPECT_EQ(record.runsFinished, 1);
    EXPECT_EQ(silent.open(), 0) << "the running request was ended, not left to time out";
}

TEST(LinkChecker, CancelAllEndsTheRunSilentlyAndANewRunStartsAfresh)
{
    ScriptedTcpServer silent([](QTcpSocket*) {});
    HttpTestServer server;
    server.setPage("/ok", "<title>ok</title>");
    TLinkChecker checker;
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < 20; ++i)
        jobs.append({i, silent.url(QStringLiteral("/%1").arg(i))});
    checker.Enqueue(jobs);
    // Lets requests get under way, so that CancelAll has running checks to end and not just a
    // queue to empty.
    Settle(200);
    checker.CancelAll();
    EXPECT_EQ(checker.Started(), 0);
    Settle(100);
    EXPECT_TRUE(record.results.isEmpty());
    // A run ended by CancelAll does not announce its end, so code waiting for RunFinished would
    // not be woken by it.
    EXPECT_EQ(record.runsFinished, 0);

    checker.Enqueue({{30, server.url("/ok")}});
    ASSERT_TRUE(WaitForRun(checker));
    ASSERT_EQ(record.results.size(), 1);
    // (1, 1) shows that none of the 20 cancelled jobs is carried over into the new run.
    EXPECT_EQ(record.counters.last(), qMakePair(1, 1));
}

TEST(LinkChecker, DeletedInTheMiddleOfARunItEndsItsWorkAndSaysNothing)
{
    ScriptedTcpServer silent([](QTcpSocket*) {});
    // Declared outside the block, since the checker's connection refers to it until the checker is
    // destroyed at the block's end.
    int reports = 0;
    {
        TLinkChecker checker;
        QObject::connect(&checker, &TLinkChecker::Checked, [&reports] { ++reports; });
        QList<TLinkCheckJob> jobs;
        for (int i = 0; i < 10; ++i)
            jobs.append({i, silent.url("/")});
        checker.Enqueue(jobs);
        Settle(100);
    }
    // The server learns of the closed connections through the event loop, so open() is meaningful
    // only after this.
    Settle(100);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(silent.open(), 0);
}

// Each receipt blocks this thread for at least 200 µs, so 2000 of them take 0.4 s or more. A zero
// timer started in the middle must get its turn before the last result: it stores the count it
// sees, and -1 would mean that it did not run before the wait ended.
TEST(LinkChecker, ResultsComeInSlicesThatLeaveRoomForOtherEvents)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("page.html");
    lhtest::WriteFixtureFile(file, "x");

    TLinkChecker checker;
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < 2000; ++i)
        jobs.append({i, file});
    int delivered = 0;
    int deliveredWhenTimerRan = -1;
    QObject::connect(&checker, &TLinkChecker::Checked, [&delivered] {
        ++delivered;
        QThread::usleep(200);  // a slow receiver
    });
    checker.Enqueue(jobs);
    Settle(100);  // the workers are ahead of the receiver now
    QTimer::singleShot(0, [&] { deliveredWhenTimerRan = delivered; });
    ASSERT_TRUE(WaitForRun(checker));
    EXPECT_GE(deliveredWhenTimerRan, 0);
    EXPECT_LT(deliveredWhenTimerRan, 2000);
}

} // namespace

// A long run reaches the workers a slice at a time; its counters, IsChecking and Cancel
// cover the checks not handed over yet as well.
TEST(LinkChecker, ALongRunCountsAndCancelsChecksNotYetHandedOver)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("page.html");
    lhtest::WriteFixtureFile(file, "x");

    // Large enough that the last job is still waiting when it is cancelled right after Enqueue,
    // before the event loop has run.
    constexpr int kJobs = 10000;
    TLinkChecker checker;
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < kJobs; ++i)
        jobs.append({i, file});
    checker.Enqueue(jobs);
    EXPECT_EQ(checker.Started(), kJobs);
    EXPECT_TRUE(checker.IsChecking(kJobs - 1));
    checker.Cancel(kJobs - 1);
    EXPECT_FALSE(checker.IsChecking(kJobs - 1));
    // More time than the default 15 s, as 10000 files are checked.
    ASSERT_TRUE(WaitForRun(checker, 60000));
    Settle(50);
    // The cancelled job is the one missing, so 9999 results are expected.
    EXPECT_EQ(record.results.size(), kJobs - 1);
    EXPECT_EQ(record.resultOf(kJobs - 1), nullptr) << "a cancelled check never reports";
    EXPECT_EQ(record.runsFinished, 1);
}

/*
 * Runs a TLinkChecker against local servers that refuse, stall, reset or fail in another set way,
 * and checks the status each check ends with and how repeated time-outs affect a host's queued
 * checks. The tests share one order: set the limits, attach a LinkCheckRecord, enqueue the jobs,
 * wait for the run, then read the record. The record has to be attached before the loop runs,
 * since it keeps just the signals it hears. Servers are declared before the checker, so they
 * outlive it.
 */
#include "web/link_checker.h"

#include "support/http_test_server.h"
#include "support/scripted_tcp_server.h"
#include "system/status_text.h"
#include "link_check_run.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

using lhtest::HttpTestServer;
using lhtest::ScriptedTcpServer;

// Far below the 5 s deadline in ShortLimits, so a server that says nothing ends a check by the
// stall limit and not by the deadline.
constexpr int kStallMs = 400;

TLinkCheckLimits ShortLimits(int perHost = 6)
{
    TLinkCheckLimits limits;
    limits.PerHost = perHost;
    limits.StallTimeoutMs = kStallMs;
    limits.DeadlineSeconds = 5;
    return limits;
}

// Port 0 lets the system pick a free port. The listener closes when the function returns, so
// nothing accepts connections at the address handed out.
QString RefusedAddress()
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
}

// Answers the request at once.
void Answer(QTcpSocket* socket)
{
    // The length 2 matches the body "ok". disconnectFromHost() sends what is still pending before
    // it closes, whereas abort() would drop it.
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    socket->disconnectFromHost();
}

TEST(LinkCheckerFailures, EachFailureKeepsWhatFailedAsTheStatus)
{
    // An empty script takes the request and leaves the connection open without a word, which is
    // what makes the check stall.
    ScriptedTcpServer silent([](QTcpSocket*) {});
    ScriptedTcpServer resetting([](QTcpSocket* socket) { socket->abort(); });
    HttpTestServer secure;
    secure.enableTls();
    secure.setPage("/", "<title>self-signed</title>");
    // A case's index doubles as its bookmark ID, so the results may arrive in whatever order the
    // failures take. The top-level domain "invalid" is reserved, so no such host can exist.
    const struct {
        const char* name;
        QString address;
        int status;
        const char* text;
    } cases[] = {
        {"refused", RefusedAddress(), StatusRefused, "Connection refused"},
        {"timed out", silent.url("/"), StatusTimedOut, "Timed out"},
        {"reset", resetting.url("/"), StatusReset, "Connection reset"},
        {"untrusted certificate", secure.url("/"), StatusCertificate, "Certificate not accepted"},
        {"name not resolved", QStringLiteral("http://nowhere.invalid/"), StatusNameNotResolved, "Host name not found"},
    };
    TLinkChecker checker;
    checker.SetLimits(ShortLimits());
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < int(std::size(cases)); ++i)
        jobs.append({i, cases[i].address});
    checker.Enqueue(jobs);
    ASSERT_TRUE(WaitForRun(checker));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const TLinkCheckResult* result = record.resultOf(i);
        // Stops here when no result came, as the lines below dereference the pointer.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->StatusCode, cases[i].status) << result->Error.toStdString();
        EXPECT_EQ(StatusText(result->StatusCode), QString::fromLatin1(cases[i].text));
        EXPECT_TRUE(IsFailedStatus(result->StatusCode));
        EXPECT_FALSE(result->Error.isEmpty());
    }
}

TEST(LinkCheckerFailures, AHostThatTimesOutTwiceInARowEndsItsQueuedChecksAtOnce)
{
    // One check at a time per host, so the time-outs come in a known order; the silent
    // host is 127.0.0.2, the answering one 127.0.0.1.
    ScriptedTcpServer silent([](QTcpSocket*) {}, {QHostAddress("127.0.0.2")});
    ScriptedTcpServer answering(Answer);
    const QString silentHost = QStringLiteral("127.0.0.2");
    TLinkChecker checker;
    // With one check per host at a time, the second time-out is known before a third request could
    // go out.
    checker.SetLimits(ShortLimits(1));
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < 12; ++i)
        jobs.append({i, silent.url(QStringLiteral("/dead/%1").arg(i), silentHost)});
    jobs.append({100, answering.url("/alive")});
    checker.Enqueue(jobs);
    ASSERT_TRUE(WaitForRun(checker));

    EXPECT_EQ(silent.requests(), 2) << "only the first two checks were sent";
    ASSERT_EQ(record.results.size(), 13);
    int timedOut = 0;
    int notAnswering = 0;
    for (const TLinkCheckResult& result : record.results) {
        if (result.BookmarkID == 100)
            EXPECT_EQ(result.StatusCode, 200) << "the other host's checks go on";
        else if (result.StatusCode == StatusTimedOut)
            ++timedOut;
        else if (result.StatusCode == StatusHostNotAnswering) {
            ++notAnswering;
            EXPECT_EQ(result.Message, "Error. " + result.Error);
        }
    }
    // Of the 12 checks for the silent host, 2 time out and the other 10 end unsent; with the
    // answered one that makes the 13 results above.
    EXPECT_EQ(timedOut, 2);
    EXPECT_EQ(notAnswering, 10);
    EXPECT_EQ(StatusText(StatusHostNotAnswering), QStringLiteral("Host not answering"));

    // The next run tries the host again.
    checker.Enqueue({{200, silent.url("/dead/again", silentHost)}});
    ASSERT_TRUE(WaitForRun(checker));
    EXPECT_EQ(silent.requests(), 3) << "a new run gives the host a new chance";
}

TEST(LinkCheckerFailures, TimeOutsWithAnswersBetweenThemDoNotCountAsSilence)
{
    // The count sits behind a shared pointer because a lambda's by-value captures are const, and
    // so that copies of the script go on with the same count.
    auto served = std::make_shared<int>(0);
    ScriptedTcpServer flaky([served](QTcpSocket* socket) {
        if (++*served % 2 == 0)
            Answer(socket);  // every second request; the others get no answer
    });
    TLinkChecker checker;
    // One at a time again, so requests 1, 3 and 5 stall while 2, 4 and 6 are answered, and no two
    // time-outs follow each other.
    checker.SetLimits(ShortLimits(1));
    LinkCheckRecord record(checker);
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < 6; ++i)
        jobs.append({i, flaky.url(QStringLiteral("/%1").arg(i))});
    checker.Enqueue(jobs);
    ASSERT_TRUE(WaitForRun(checker));
    EXPECT_EQ(flaky.requests(), 6) << "every check was sent";
    for (const TLinkCheckResult& result : record.results)
        EXPECT_NE(result.StatusCode, StatusHostNotAnswering);
}

} // namespace

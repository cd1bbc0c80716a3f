/*
 * Checks how TLinkChecker reads raw answers written byte by byte by scripted servers. The framing
 * test sends one page in several valid forms and expects the same title and size from each. The
 * other test runs servers that stall, talk nonsense or send without end, one after the other, and
 * expects an error or a page cut at the cap within a bounded time. The zlib helpers build the
 * compressed bodies beforehand, and the process's peak memory is compared around the whole series.
 */
#include "web/link_checker.h"

#include "support/scripted_tcp_server.h"
#include "system/status_text.h"
#include "link_check_run.h"

#include <QFile>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using lhtest::ScriptedTcpServer;

// 262144 bytes, used both as the limit given to the checker and as the page size expected of a
// capped answer.
constexpr qint64 kCap = 256 * 1024;

// The most memory the process has held so far, in MiB.
qint64 PeakMemoryMiB()
{
    // Where this file can't be opened the result is 0 both before and after, so the memory check
    // then passes without measuring anything.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value is in kB: from "VmHWM:  123456 kB" the six characters of the label are cut,
        // the first word 123456 is taken, and the division gives 120.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return 0;
}

// A gzip stream that inflates to `mebibytes` MiB of zeros while its compressed form stays
// about a thousandth of that: one flushed piece of zeros, repeated (the trailer is left out,
// a reader must stop long before it).
QByteArray GzipBomb(int mebibytes)
{
    // Zeroed fields make zlib use its own allocation functions.
    z_stream stream{};
    // Adding 16 to the window bits asks for a gzip wrapper instead of a zlib one.
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(1024 * 1024, '\0');
    QByteArray head(1024, '\0');
    QByteArray piece(64 * 1024, '\0');
    stream.next_in = nullptr;
    stream.avail_in = 0;
    stream.next_out = reinterpret_cast<Bytef*>(head.data());
    stream.avail_out = static_cast<uInt>(head.size());
    deflate(&stream, Z_NO_FLUSH);  // the gzip header alone
    // avail_out is the room left over, so the difference is what was written: with 1014 of 1024
    // bytes left, the header is 10 bytes long.
    head.truncate(head.size() - stream.avail_out);
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    deflate(&stream, Z_FULL_FLUSH);  // the window starts afresh, so every piece is the same
    // Cuts the unused rest of the buffer; left in, it would stand between the repeated pieces and
    // break the stream.
    piece.truncate(piece.size() - stream.avail_out);
    deflateEnd(&stream);
    QByteArray body = head;
    // Each round adds 1 MiB of inflated text, so 4096 rounds stand for 4 GiB in a body of only a
    // few MiB.
    for (int i = 0; i < mebibytes; ++i)
        body += piece;
    return body;
}

// Gives a complete gzip stream with its trailer, unlike GzipBomb.
QByteArray Gzip(const QByteArray& text)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() depends on the settings made by deflateInit2(), so it comes second. A buffer
    // of that size lets a single deflate() call with Z_FINISH take the whole text.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(text.size()))), '\0');
    // The cast is there for zlib's non-const input pointer; deflate() just reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// Answers every request with these bytes and closes.
ScriptedTcpServer::Script Answer(const QByteArray& bytes)
{
    // Captured by value, because the script runs after this function has returned.
    return [bytes](QTcpSocket* socket) {
        socket->write(bytes);
        socket->disconnectFromHost();
    };
}

TEST(LinkCheckerFraming, EveryWayOfSendingAPageGivesTheSamePage)
{
    const QByteArray page = "<html><title>Framed</title><body>" + QByteArray(3000, 'x') + "</body></html>";
    QByteArray chunked;
    // The page has 3047 bytes, so it goes out as three chunks of 1000 (3e8 in hex) and one of 47
    // (2f). The chunk extensions, and the trailer field after the zero chunk, must not end up in
    // the page.
    for (qsizetype at = 0; at < page.size(); at += 1000)
        chunked += QByteArray::number(std::min<qsizetype>(1000, page.size() - at), 16) + ";ext=1\r\n" + page.mid(at, 1000) + "\r\n";
    chunked += "0\r\nX-Trailer: yes\r\n\r\n";
    const QByteArray zipped = Gzip(page);
    // With "until close" no length is given and the closing of the connection ends the page. For
    // "gzip" the Content-Length is the compressed size, while the page size expected below is the
    // inflated one.
    const struct {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page},
        {"until close", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked},
        {"gzip", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(zipped.size())
                     + "\r\n\r\n" + zipped},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: "
                                     + QByteArray::number(page.size()) + "\r\n\r\n" + page},
        {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: " + QByteArray::number(page.size()) + "\n\n" + page},
    };
    // Held by pointer so that a growing vector moves no server, and kept until the run is over.
    std::vector<std::unique_ptr<ScriptedTcpServer>> servers;
    QList<TLinkCheckJob> jobs;
    for (const auto& c : cases) {
        servers.push_back(std::make_unique<ScriptedTcpServer>(Answer(c.answer)));
        // The size before the append is the index of the case, which the loop below uses as the
        // ID.
        jobs.append({static_cast<qint32>(jobs.size()), servers.back()->url("/")});
    }
    TLinkChecker checker;
    LinkCheckRecord record(checker);
    checker.Enqueue(jobs);
    ASSERT_TRUE(WaitForRun(checker));
    for (qint32 id = 0; id < static_cast<qint32>(std::size(cases)); ++id) {
        SCOPED_TRACE(cases[id].name);
        const TLinkCheckResult* result = record.resultOf(id);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->StatusCode, 200);
        EXPECT_TRUE(result->Error.isEmpty()) << result->Error.toStdString();
        EXPECT_EQ(result->Title, "Framed");
        EXPECT_EQ(result->PageSize, page.size());
    }
}

struct Hostile {
    const char* name;
    ScriptedTcpServer::Script script;
    int status;
    bool capped;  // ends with a capped page rather than an error
};

TEST(LinkCheckerHostile, EveryMisbehavingServerEndsInAnErrorOrACappedPage)
{
    // Built once, before the first memory reading; its script refers to it by reference, so it
    // must outlive the loop.
    const QByteArray bomb = GzipBomb(4096);
    const Hostile cases[] = {
        {"silent", [](QTcpSocket*) {}, StatusTimedOut, false},
        {"reset", [](QTcpSocket* socket) { socket->abort(); }, StatusReset, false},
        {"garbage",
         [](QTcpSocket* socket) {
             // The first line is no HTTP status line, so the check is expected to end with -1
             // rather than with a status from a server.
             socket->write("SSH-2.0-OpenSSH_9.2\r\n\x01\x02\x03 not http at all\r\n\r\n");
             socket->disconnectFromHost();
         },
         -1, false},
        {"endless garbage",
         [](QTcpSocket* socket) { ScriptedTcpServer::Stream(socket, [] { return QByteArray(16 * 1024, 'g'); }); },
         -1, false},
        {"drip", [](QTcpSocket* socket) {
             // The head is complete and says 200, so that status stays although the check ends in
             // an error with a page size of 0.
             socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
             ScriptedTcpServer::Drip(socket, QByteArray(100000, 'd'), 100);
         }, 200, false},
        {"drip headers", [](QTcpSocket* socket) {
             // No blank line ever ends this head, not even once all the text is sent, so there is
             // no status to report but the time-out.
             ScriptedTcpServer::Drip(socket, "HTTP/1.1 200 OK\r\nX-Slow: " + QByteArray(1000, 's'), 100);
         }, StatusTimedOut, false},
        {"endless headers",
         [](QTcpSocket* socket) {
             socket->write("HTTP/1.1 200 OK\r\n");
             ScriptedTcpServer::Stream(socket, [] { return "X-Filler: " + QByteArray(1000, 'f') + "\r\n"; });
         },
         -1, false},
        {"endless body",
         [](QTcpSocket* socket) {
             // Without a Content-Length the body would last until the connection closes, so the
             // cap has to end the reading. The title comes before the filler.
             socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<title>big</title>");
             ScriptedTcpServer::Stream(socket, [] { return QByteArray(16 * 1024, 'b'); });
         },
         200, true},
        {"compressed bomb",
         [&bomb](QTcpSocket* socket) {
             // The cap of 256 KiB is reached within the first 1 MiB piece, long before the
             // announced length has been read.
             socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: "
                           + QByteArray::number(bomb.size()) + "\r\n\r\n");
             socket->write(bomb);
         },
         200, true},
    };
    const qint64 peakBefore = PeakMemoryMiB();
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTcpServer server(c.script);
        TLinkChecker checker;
        TLinkCheckLimits limits;
        // Both time limits lie well under the 10 s given to WaitForRun, so a wait that runs out
        // means that the limits did not end the check.
        limits.StallTimeoutMs = 500;
        limits.DeadlineSeconds = 2;
        limits.MaxBytes = kCap;
        checker.SetLimits(limits);
        LinkCheckRecord record(checker);
        checker.Enqueue({{1, server.url("/")}});
        ASSERT_TRUE(WaitForRun(checker, 10000)) << "the check must end";
        ASSERT_EQ(record.results.size(), 1);
        const TLinkCheckResult& result = record.results[0];
        EXPECT_EQ(result.StatusCode, c.status);
        if (c.capped) {
            EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
            EXPECT_EQ(result.PageSize, kCap) << "the cap counts the inflated text";
        } else {
            EXPECT_FALSE(result.Error.isEmpty());
            EXPECT_EQ(result.PageSize, 0);
        }
    }
    // The peak only rises, so one comparison at the end covers all the cases. Inflating the whole
    // bomb into memory would add about 4096 MiB.
    EXPECT_LT(PeakMemoryMiB() - peakBefore, 200) << "nothing read beyond the caps";
}

} // namespace

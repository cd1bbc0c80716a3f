#include "web/link_checker.h"

#include "link_check_run.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An HTTP/1.1 server that answers every request of a connection in turn and leaves the
// connection open, or (`closeAfterAnswer`) closes it after each answer without saying so
// in the head, as a server at its keep-alive limit does.
class KeepAliveServer : public QObject {
public:
    explicit KeepAliveServer(bool closeAfterAnswer)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this, closeAfterAnswer] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                auto pending = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending, closeAfterAnswer] {
                    if (socket->state() != QAbstractSocket::ConnectedState)
                        return; // closing: what comes now is never answered
                    *pending += socket->readAll();
                    for (qsizetype end = pending->indexOf("\r\n\r\n"); end >= 0; end = pending->indexOf("\r\n\r\n")) {
                        pending->remove(0, end + 4);
                        ++requests;
                        const QByteArray page = "<title>Page " + QByteArray::number(requests) + "</title>";
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size())
                                      + "\r\n\r\n" + page);
                        if (closeAfterAnswer) {
                            socket->disconnectFromHost();
                            return;
                        }
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(int page) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(page); }

    int connections = 0;
    int requests = 0;

private:
    QTcpServer m_server;
};

} // namespace

// Later pages of a host go over the connections of earlier ones; a server that closes them
// unannounced costs nothing but new connections: every page is still checked once.
TEST(LinkCheckerKeepAlive, LaterPagesOfAHostReuseItsConnections)
{
    constexpr int kPages = 40;
    for (const bool closeAfterAnswer : {false, true}) {
        SCOPED_TRACE(closeAfterAnswer ? "server closes after each answer" : "server keeps connections");
        KeepAliveServer server(closeAfterAnswer);
        TLinkChecker checker;
        checker.SetLimits({64, 2});
        LinkCheckRecord record(checker);
        QList<TLinkCheckJob> jobs;
        for (int i = 0; i < kPages; ++i)
            jobs.append({i, server.url(i)});
        checker.Enqueue(jobs);
        ASSERT_TRUE(WaitForRun(checker));
        ASSERT_EQ(record.results.size(), kPages);
        for (const TLinkCheckResult& result : record.results) {
            EXPECT_EQ(result.StatusCode, 200) << result.Error.toStdString();
            EXPECT_TRUE(result.Title.startsWith(QLatin1String("Page "))) << result.Title.toStdString();
        }
        EXPECT_EQ(server.requests, kPages) << "no page asked twice";
        if (closeAfterAnswer)
            EXPECT_EQ(server.connections, kPages);
        else
            EXPECT_LE(server.connections, kPages / 4) << "most pages over kept connections";
    }
}

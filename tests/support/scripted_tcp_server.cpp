/*
 * Accepts connections on one or more addresses, collects each request up to its blank line and
 * then hands the socket to the script. The counters change only in the socket handlers, which run
 * from the event loop, so a test has to keep events running. Stream and Drip are helpers a script
 * can call to answer over time.
 */
#include "support/scripted_tcp_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace lhtest {

ScriptedTcpServer::ScriptedTcpServer(Script script, const QList<QHostAddress>& addresses, QObject* parent)
    : QObject(parent)
    , m_script(std::move(script))
{
    quint16 port = 0;
    for (const QHostAddress& address : addresses) {
        auto* server = new QTcpServer(this);
        if (!server->listen(address, port))
            throw std::runtime_error("ScriptedTcpServer: cannot listen on " + address.toString().toStdString());
        // The first listen passes port 0 and gets a free port from the system; the later addresses
        // ask for that same port.
        port = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, [this, server] { onNewConnection(server); });
        m_servers.append(server);
    }
}

ScriptedTcpServer::~ScriptedTcpServer()
{
    // Cuts the sockets' signals to this object, so that no handler touches the counters during
    // teardown.
    for (QTcpServer* server : std::as_const(m_servers)) {
        for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
            socket->disconnect(this);
    }
}

quint16 ScriptedTcpServer::port() const { return m_servers.first()->serverPort(); }

QString ScriptedTcpServer::url(const QString& path, const QString& host) const
{
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(path);
}

void ScriptedTcpServer::onNewConnection(QTcpServer* server)
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        socket->setParent(server);
        auto head = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
            if (head->endsWith("\r\n\r\n"))
                return;  // the script owns the rest
            *head += socket->readAll();
            if (!head->contains("\r\n\r\n"))
                return;
            // Ending the head exactly at the blank line is what makes the endsWith test above hold
            // on later reads. Body bytes that came along in the same read are dropped.
            head->truncate(head->indexOf("\r\n\r\n") + 4);
            ++m_requests;
            m_mostAtOnce = std::max(m_mostAtOnce, ++m_open);
            connect(socket, &QTcpSocket::disconnected, this, [this] { --m_open; });
            m_script(socket);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ScriptedTcpServer::Stream(QTcpSocket* socket, std::function<QByteArray()> source)
{
    // Writes a new piece only while less than 64 KiB waits to be sent, so a slow reader holds the
    // source back.
    const auto more = [socket, source] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 64 * 1024)
            socket->write(source());
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

void ScriptedTcpServer::Drip(QTcpSocket* socket, const QByteArray& bytes, int intervalMs)
{
    auto* timer = new QTimer(socket);
    auto next = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, next] {
        if (*next >= bytes.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        // The index is shared by all ticks: three bytes go out on ticks one to three, and the
        // fourth stops the timer.
        socket->write(bytes.mid((*next)++, 1));
    });
    timer->start(intervalMs);
}

} // namespace lhtest

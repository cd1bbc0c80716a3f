#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace lhtest {

// A bare TCP server on 127.0.0.1 for answers no well-behaved server gives: silence, resets,
// garbage, endless streams. Once a request's head (up to the blank line) has arrived, the
// script gets the socket and does what it likes with it. Counts requests open at once:
// from the head's arrival until the socket closes. It may listen on several loopback
// addresses (127.0.0.2 is a second host to the link checker), all on one port.
class ScriptedTcpServer : public QObject {
public:
    using Script = std::function<void(QTcpSocket* socket)>;

    explicit ScriptedTcpServer(Script script, const QList<QHostAddress>& addresses = {QHostAddress::LocalHost},
                               QObject* parent = nullptr);
    ~ScriptedTcpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>" + path; `host` replaces 127.0.0.1 (another name, same server).
    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;
    int requests() const { return m_requests; }
    int open() const { return m_open; }
    int mostAtOnce() const { return m_mostAtOnce; }

    // Keeps `source` flowing into the socket, a piece whenever the last one has gone, until
    // the peer closes: an endless answer that never piles up in memory.
    static void Stream(QTcpSocket* socket, std::function<QByteArray()> source);
    // Writes `bytes` one byte every `intervalMs`.
    static void Drip(QTcpSocket* socket, const QByteArray& bytes, int intervalMs);

private:
    void onNewConnection(QTcpServer* server);

    QList<QTcpServer*> m_servers;
    Script m_script;
    int m_requests = 0;
    int m_open = 0;
    int m_mostAtOnce = 0;
};

} // namespace lhtest

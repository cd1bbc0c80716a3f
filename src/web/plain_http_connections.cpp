/*
 * Keeps finished connections open for reuse, in a vector ordered by the time they were given back.
 * Give appends and Take searches from the end, so the front entry is the oldest; the limits and
 * the idle time-out rely on that order. While a socket is idle, its signals lead to dropSocket,
 * and Take cuts them before handing it out.
 */
#include "web/plain_http_connections.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

TPlainHttpConnections::TPlainHttpConnections(QObject* parent)
    : QObject(parent)
    , m_sweep(new QTimer(this))
{
    m_clock.start();
    m_sweep->setSingleShot(true);
    connect(m_sweep, &QTimer::timeout, this, &TPlainHttpConnections::dropStale);
}

TPlainHttpConnections::~TPlainHttpConnections()
{
    for (const TIdle& idle : m_idle)
        idle.Socket->abort();
}

QTcpSocket* TPlainHttpConnections::Take(const QString& host, quint16 port)
{
    dropStale();
    // The most recently used first: the least likely to have been closed by the server.
    for (std::size_t i = m_idle.size(); i-- > 0;) {
        const TIdle& idle = m_idle[i];
        if (idle.Port != port || idle.Host != host)
            continue;
        // Copied out first, since the erase invalidates the reference.
        QTcpSocket* socket = idle.Socket;
        m_idle.erase(m_idle.begin() + static_cast<std::ptrdiff_t>(i));
        socket->disconnect(this);
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            return socket;
        socket->abort();
        socket->deleteLater();
    }
    return nullptr;
}

void TPlainHttpConnections::Give(const QString& host, quint16 port, QTcpSocket* socket)
{
    socket->setParent(this);
    const auto sameHost = [&](const TIdle& idle) { return idle.Port == port && idle.Host == host; };
    // One entry at most has to go: the host's own oldest when that host is full, otherwise the
    // oldest of all.
    if (std::count_if(m_idle.cbegin(), m_idle.cend(), sameHost) >= MaxPerHost) {
        drop(static_cast<std::size_t>(std::find_if(m_idle.cbegin(), m_idle.cend(), sameHost) - m_idle.cbegin()));
    } else if (static_cast<int>(m_idle.size()) >= MaxIdle) {
        drop(0);
    }
    m_idle.push_back({host, port, socket, m_clock.elapsed()});
    // Closed by the server while idle, or anything arriving unasked: of no further use.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropSocket(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { dropSocket(socket); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] { dropSocket(socket); });
    // A running timer was set for an earlier entry, so it fires soon enough for this one.
    if (!m_sweep->isActive())
        m_sweep->start(IdleMs);
}

void TPlainHttpConnections::drop(std::size_t index)
{
    QTcpSocket* socket = m_idle[index].Socket;
    m_idle.erase(m_idle.begin() + static_cast<std::ptrdiff_t>(index));
    socket->disconnect(this);
    socket->abort();
    // Deferred, because the call may come from one of this socket's own signals.
    socket->deleteLater();
}

void TPlainHttpConnections::dropSocket(QTcpSocket* socket)
{
    const auto it = std::find_if(m_idle.cbegin(), m_idle.cend(), [socket](const TIdle& idle) { return idle.Socket == socket; });
    if (it != m_idle.cend())
        drop(static_cast<std::size_t>(it - m_idle.cbegin()));
}

void TPlainHttpConnections::dropStale()
{
    const qint64 now = m_clock.elapsed();
    while (!m_idle.empty() && now - m_idle.front().Since >= IdleMs)
        drop(0);
    // At clock time 10000 with the oldest given back at 7500, 2500 ms have passed and the timer
    // runs another 1500.
    if (!m_idle.empty())
        m_sweep->start(static_cast<int>(IdleMs - (now - m_idle.front().Since)));
}

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

class QTcpSocket;
class QTimer;

// Open connections left idle by finished plain http requests, kept for the next request to
// the same host and port: a bulk check asks each host many times, and a new connection per
// page costs both ends more than the page. Bounded per host and in all (the oldest goes
// first), closed when the server closes them or when they have been idle a few seconds.
// One per worker thread; not thread-safe.
class TPlainHttpConnections : public QObject {
    Q_OBJECT
public:
    explicit TPlainHttpConnections(QObject* parent = nullptr);
    ~TPlainHttpConnections() override;

    // An idle connection to the host and port, now owned by the caller; null when none.
    QTcpSocket* Take(const QString& host, quint16 port);
    // Keeps a connection whose last answer was read to its end, with nothing more on it.
    void Give(const QString& host, quint16 port, QTcpSocket* socket);
    int Idle() const { return static_cast<int>(m_idle.size()); }

    static constexpr int MaxPerHost = 8;
    static constexpr int MaxIdle = 64;
    static constexpr int IdleMs = 4000;

private:
    struct TIdle {
        QString Host;
        quint16 Port;
        QTcpSocket* Socket;
        qint64 Since; // m_clock time it was given back
    };

    void drop(std::size_t index);
    void dropStale();
    void dropSocket(QTcpSocket* socket);

    std::vector<TIdle> m_idle; // oldest first
    QElapsedTimer m_clock;
    QTimer* m_sweep;
};

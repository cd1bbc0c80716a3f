#pragma once

#include "web/page_request.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <memory>

class QTcpSocket;
class QTimer;
class TPlainHttpConnections;
struct z_stream_s;

// One GET of a plain http address, straight over a socket, for the link checker's bulk
// runs: Qt's HTTP client reads a response's head one byte per system call, which costs a
// thousand times more than the page itself on a fast network. Same rules as the page
// request: the old browser User-Agent, no redirects followed, a time-out on stalls, an
// overall deadline and a cap on the (inflated) body; answers other than 2xx are errors
// that keep their code. The head is capped too, and anything that is not HTTP ends at once.
// One request per object. With a set of kept connections, a connection whose answer was
// read to its end goes back to them for the next request to that host, and a request
// starts on a kept one when there is one (on a fresh one again when the server had closed
// it unseen); without, the connection is closed after the request.
class TPlainHttpGet : public QObject {
    Q_OBJECT
public:
    explicit TPlainHttpGet(TPlainHttpConnections* connections = nullptr, QObject* parent = nullptr);
    ~TPlainHttpGet() override;

    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    void setDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

    void start(const QUrl& url);
    // Ends the request; finished() follows with the error "Cancelled".
    void cancel();
    const TPageResponse& response() const { return m_response; }

    // The longest head (status line and headers) read before the answer counts as broken.
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;

signals:
    void finished();

private:
    enum class TStage { Head, Body, Chunks, Done };

    void attach(QTcpSocket* socket);
    void connectFresh();
    void onReadyRead();
    void onClosed();
    bool readHead();
    bool readBody();
    bool readChunks();
    void takeBody(const char* data, qsizetype size);
    void finish(const QString& error, TNetFailure failure = TNetFailure::None);
    bool reusable() const;
    void release();

    TPlainHttpConnections* m_connections;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_stall;
    QTimer* m_deadline;
    int m_timeoutMs = TPageRequest::DefaultTimeoutMs;
    int m_deadlineMs = 0;
    qint64 m_maxBytes = TPageRequest::DefaultMaxBytes;
    TPageResponse m_response;
    TStage m_stage = TStage::Head;
    QByteArray m_pending;        // read but not yet taken apart
    qint64 m_bodyLeft = -1;      // Content-Length or chunk bytes still to come; -1: until close
    bool m_chunkData = false;    // within a chunk's data (else at a size line or trailer)
    bool m_starting = false;     // within start()
    QString m_reason;            // of the status line
    QString m_host;
    quint16 m_port = 80;
    QByteArray m_request;
    bool m_reused = false;       // started on a kept connection
    bool m_answered = false;     // a byte of the answer came
    bool m_keepAlive = false;    // the server keeps the connection after this answer
    std::unique_ptr<z_stream_s> m_inflate;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QSslCertificate;

namespace lhtest {

// How the server answers one path.
struct HttpTestRoute {
    enum class Hang {
        Never,
        BeforeStatus,  // accept the request, never answer
        AfterHeaders,  // send the status line and headers (announcing the body), then nothing
    };

    int status = 200;
    QByteArray reason;                                // empty: a usual phrase for the code
    QList<QPair<QByteArray, QByteArray>> headers;     // sent as given, before Content-Length
    QByteArray body;
    QList<QByteArray> chunks;                         // sent one by one after chunkDelayMs each
    int chunkDelayMs = 0;
    qint64 generatedBytes = -1;                       // >= 0: a body of this size made on the fly
    Hang hang = Hang::Never;
};

// One request as the server received it.
struct HttpRecordedRequest {
    QByteArray method;
    QByteArray target;                                // as sent: a path, or a full URL via a proxy
    QByteArray version;
    QHash<QByteArray, QByteArray> headers;            // names in lower case

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

// A scripted HTTP/1.1 server on 127.0.0.1 (any free port) for network tests. It runs on the
// thread that created it, so tests wait for results with an event loop (QSignalSpy::wait,
// QTRY_*), never with a blocking call. Unknown paths get 404. Every answer closes the
// connection. With enableTls() it speaks HTTPS with a fresh self-signed certificate.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    explicit HttpTestServer(QObject* parent = nullptr);
    ~HttpTestServer() override;

    // Makes the server speak TLS with a self-signed certificate for 127.0.0.1 and
    // "localhost". Call before the first request.
    void enableTls();
    QSslCertificate certificate() const;

    quint16 port() const;
    // "http://127.0.0.1:<port>" + path (https when TLS is on).
    QString url(const QString& path) const;

    void setRoute(const QByteArray& path, const HttpTestRoute& route);
    // Short forms for the usual routes.
    void setPage(const QByteArray& path, const QByteArray& html,
                 const QByteArray& contentType = "text/html");
    void setRedirect(const QByteArray& path, int status, const QByteArray& location);

    const QList<HttpRecordedRequest>& requests() const { return m_requests; }
    // Requests whose target ends with the path (so proxied full URLs count too).
    QList<HttpRecordedRequest> requestsFor(const QByteArray& path) const;

signals:
    void requestReceived(const QByteArray& target);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection* connection);
    void answer(Connection* connection, const HttpRecordedRequest& request);
    void sendNextChunk(Connection* connection);
    void sendGenerated(Connection* connection);
    void drop(Connection* connection);

    QTcpServer* m_server = nullptr;
    bool m_tls = false;
    std::unique_ptr<QSslCertificate> m_certificate;
    QHash<QByteArray, HttpTestRoute> m_routes;
    QList<HttpRecordedRequest> m_requests;
    QList<Connection*> m_connections;
};

} // namespace lhtest

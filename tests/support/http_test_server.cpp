/*
 * Answers HTTP requests from a table of routes and records them for tests. A new socket gets a
 * Connection, bytes gather there until the head is complete, then the request is parsed, recorded,
 * announced and answered, with chunks sent on by timers and generated bodies by bytesWritten. This
 * all runs through signals on one thread, so nothing moves without a running event loop.
 * enableTls() swaps the listening server, and so the port, while the routes stay.
 */
#include "support/http_test_server.h"

#include "support/http_test_server_tls.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace lhtest {

// State of one accepted socket. It outlives the socket, which deletes itself on disconnect and
// leaves the QPointer null, and is freed in the server's destructor; timers and lambdas can
// therefore hold the raw pointer.
struct HttpTestServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray received;
    bool answered = false;
    // A copy, so changing the route table does not disturb an answer under way.
    HttpTestRoute route;
    int nextChunk = 0;
    qint64 generatedLeft = 0;
};

namespace {

constexpr qint64 GeneratedPiece = 64 * 1024;

QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Needs exactly method, target and version on the first line. Header names are stored in lower
// case, a repeated name keeps its last value, and lines without a name before the colon are
// skipped.
bool parseRequest(const QByteArray& head, HttpRecordedRequest& request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3)
        return false;
    request.method = first[0];
    request.target = first[1];
    request.version = first[2];
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

// Reduces a target to its route key: a full URL first loses its scheme and host, then the query
// goes, so "/a?b=1" gives "/a".
QByteArray pathOf(const QByteArray& target)
{
    QByteArray path = target;
    if (!path.startsWith('/'))
        path = QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
    const int query = path.indexOf('?');
    return query >= 0 ? path.left(query) : path;
}

} // namespace

HttpTestServer::HttpTestServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen on 127.0.0.1");
    connect(m_server, &QTcpServer::newConnection, this, &HttpTestServer::onNewConnection);
}

HttpTestServer::~HttpTestServer()
{
    // Sockets still open are children of the listening server and outlive this body, so their
    // signals are cut before the connections their lambdas use are freed.
    for (Connection* connection : std::as_const(m_connections)) {
        if (connection->socket)
            connection->socket->disconnect(this);
        delete connection;
    }
}

void HttpTestServer::enableTls()
{
    const SelfSignedIdentity identity = makeSelfSignedIdentity();
    m_certificate = std::make_unique<QSslCertificate>(identity.certificate);

    auto* server = new QSslServer(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(identity.certificate);
    config.setPrivateKey(identity.key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    // The old server still holds its port, so this one gets another; a url() result from before
    // the switch is stale.
    if (!server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTPS server cannot listen on 127.0.0.1");
    delete m_server;
    m_server = server;
    m_tls = true;
    // QSslServer hands sockets out once the handshake finished.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::onNewConnection);
}

QSslCertificate HttpTestServer::certificate() const
{
    return m_certificate ? *m_certificate : QSslCertificate();
}

quint16 HttpTestServer::port() const { return m_server->serverPort(); }

QString HttpTestServer::url(const QString& path) const
{
    // The path goes in last, so no later arg() takes a "%20" in it for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(port()).arg(path);
}

// Routes are looked up without a query, so a path given with "?" would never match. A second call
// for a path replaces its route.
void HttpTestServer::setRoute(const QByteArray& path, const HttpTestRoute& route)
{
    m_routes.insert(path, route);
}

void HttpTestServer::setPage(const QByteArray& path, const QByteArray& html, const QByteArray& contentType)
{
    HttpTestRoute route;
    route.headers = {{"Content-Type", contentType}};
    route.body = html;
    setRoute(path, route);
}

void HttpTestServer::setRedirect(const QByteArray& path, int status, const QByteArray& location)
{
    HttpTestRoute route;
    route.status = status;
    route.headers = {{"Location", location}, {"Content-Type", "text/html"}};
    route.body = "<html><title>Moved</title><a href=\"" + location + "\">here</a></html>";
    setRoute(path, route);
}

QList<HttpRecordedRequest> HttpTestServer::requestsFor(const QByteArray& path) const
{
    QList<HttpRecordedRequest> found;
    for (const HttpRecordedRequest& request : m_requests) {
        // Compares the whole path, without host or query.
        if (pathOf(request.target) == path)
            found.append(request);
    }
    return found;
}

void HttpTestServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* connection = new Connection;
        connection->socket = socket;
        m_connections.append(connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] { onReadyRead(connection); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, connection] {
            if (connection->generatedLeft > 0)
                sendGenerated(connection);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before the connect above may raise no further readyRead, so they are
        // read now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(connection);
    }
}

void HttpTestServer::onReadyRead(Connection* connection)
{
    if (!connection->socket || connection->answered)
        return;
    connection->received += connection->socket->readAll();
    const int end = connection->received.indexOf("\r\n\r\n");
    if (end < 0) {
        if (connection->received.size() > 64 * 1024)
            drop(connection);
        return;
    }
    HttpRecordedRequest request;
    if (!parseRequest(connection->received.left(end), request)) {
        drop(connection); // not HTTP (a TLS hello sent to a plain server, say)
        return;
    }
    // Set before the signal, since a slot may run an event loop in which more data arrives. The
    // request is recorded before the signal too, and the route is looked up after it, so a slot
    // can still set the route.
    connection->answered = true;
    m_requests.append(request);
    emit requestReceived(request.target);
    answer(connection, request);
}

void HttpTestServer::answer(Connection* connection, const HttpRecordedRequest& request)
{
    HttpTestRoute route;
    const auto found = m_routes.constFind(pathOf(request.target));
    if (found != m_routes.constEnd()) {
        route = *found;
    } else {
        route.status = 404;
        route.headers = {{"Content-Type", "text/html"}};
        route.body = "<html><head><title>Not Found</title></head><body>No such page</body></html>";
    }
    connection->route = route;
    // The request is recorded already; the socket stays open and the client waits.
    if (route.hang == HttpTestRoute::Hang::BeforeStatus)
        return;

    // A body of 10 bytes with two chunks of 5 announces 20; a generated size, 0 included, replaces
    // that sum.
    qint64 length = route.body.size();
    for (const QByteArray& chunk : route.chunks)
        length += chunk.size();
    if (route.generatedBytes >= 0)
        length = route.generatedBytes;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' '
                      + (route.reason.isEmpty() ? reasonFor(route.status) : route.reason) + "\r\n";
    for (const auto& [name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    connection->socket->write(head);
    if (route.hang == HttpTestRoute::Hang::AfterHeaders)
        return;

    // HEAD announces the length but sends no body. disconnectFromHost() closes after the pending
    // bytes are written.
    if (request.method == "HEAD")
        connection->socket->disconnectFromHost();
    else if (route.generatedBytes >= 0) {
        connection->generatedLeft = route.generatedBytes;
        sendGenerated(connection);
    } else {
        connection->socket->write(route.body);
        if (route.chunks.isEmpty())
            connection->socket->disconnectFromHost();
        else
            QTimer::singleShot(route.chunkDelayMs, this, [this, connection] { sendNextChunk(connection); });
    }
}

void HttpTestServer::sendNextChunk(Connection* connection)
{
    if (!connection->socket)
        return;
    connection->socket->write(connection->route.chunks.at(connection->nextChunk++));
    if (connection->nextChunk < connection->route.chunks.size())
        QTimer::singleShot(connection->route.chunkDelayMs, this, [this, connection] { sendNextChunk(connection); });
    else
        connection->socket->disconnectFromHost();
}

// Called once by answer() and again as bytesWritten reports progress. 200000 bytes go out as three
// pieces of 65536 and one of 3392; a size of 0 goes straight to the close.
void HttpTestServer::sendGenerated(Connection* connection)
{
    QTcpSocket* socket = connection->socket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Keep only a little in flight, so a large body is made as the client reads it.
    while (connection->generatedLeft > 0 && socket->bytesToWrite() < 2 * GeneratedPiece) {
        const qint64 piece = std::min(GeneratedPiece, connection->generatedLeft);
        socket->write(QByteArray(piece, 'x'));
        connection->generatedLeft -= piece;
    }
    if (connection->generatedLeft == 0)
        socket->disconnectFromHost();
}

// abort() closes at once without an answer, and the flag makes onReadyRead ignore later bytes.
void HttpTestServer::drop(Connection* connection)
{
    connection->answered = true;
    if (connection->socket)
        connection->socket->abort();
}

} // namespace lhtest

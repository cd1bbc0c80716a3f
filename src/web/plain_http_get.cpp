/*
 * Fetches one page over a TCP socket and takes the HTTP answer apart as it arrives. start sends
 * the request on a kept or new socket; onReadyRead appends what came to m_pending and runs the
 * reader for the current stage until it needs more bytes. readHead picks Body or Chunks, and both
 * pass their data to takeBody, which inflates and caps it. Every ending goes through finish, which
 * acts once, sets Done, and either gives the socket back or aborts it.
 */
#include "web/plain_http_get.h"

#include "web/plain_http_connections.h"

#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qsizetype kMaxChunkLine = 1024;
constexpr int kInflatePiece = 64 * 1024;
const QString kNotHttp = QStringLiteral("The server did not answer in HTTP");

// "HTTP/1.x NNN reason": the code and the reason, or a code of -1.
int ParseStatusLine(const QByteArray& line, QString& reason)
{
    // In "HTTP/1.1 404 Not Found" the space is at index 8, the code at 9 to 11 and the reason from
    // 13. The shortest line accepted, "HTTP/1.1 200", has 12 characters and leaves the reason
    // empty.
    if (!line.startsWith("HTTP/") || line.size() < 12 || line[8] != ' ')
        return -1;
    bool ok = false;
    const int code = line.mid(9, 3).toInt(&ok);
    if (!ok || code < 100 || code > 999 || (line.size() > 12 && line[12] != ' '))
        return -1;
    reason = QString::fromLatin1(line.mid(13).trimmed());
    return code;
}

TNetFailure SocketFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return TNetFailure::Refused;
    case QAbstractSocket::HostNotFoundError: return TNetFailure::NameNotResolved;
    case QAbstractSocket::SocketTimeoutError: return TNetFailure::TimedOut;
    case QAbstractSocket::NetworkError: return TNetFailure::Reset;
    default: return TNetFailure::None;
    }
}

} // namespace

// The stall timer starts anew with each read, while the deadline runs on from start. The
// connections are a bare pointer used until the request ends, so they must live that long.
TPlainHttpGet::TPlainHttpGet(TPlainHttpConnections* connections, QObject* parent)
    : QObject(parent)
    , m_connections(connections)
    , m_stall(new QTimer(this))
    , m_deadline(new QTimer(this))
{
    m_stall->setSingleShot(true);
    m_deadline->setSingleShot(true);
    connect(m_stall, &QTimer::timeout, this, [this] { finish(TPageRequest::StallMessage(m_timeoutMs), TNetFailure::TimedOut); });
    connect(m_deadline, &QTimer::timeout, this, [this] { finish(TPageRequest::DeadlineMessage(m_deadlineMs), TNetFailure::TimedOut); });
}

TPlainHttpGet::~TPlainHttpGet()
{
    // Frees zlib's own buffers, which deleting the struct would leave behind.
    if (m_inflate)
        inflateEnd(m_inflate.get());
}

void TPlainHttpGet::attach(QTcpSocket* socket)
{
    m_socket = socket;
    socket->setParent(this);
    // Bounds what one read notification can pile up.
    socket->setReadBufferSize(256 * 1024);
    connect(socket, &QTcpSocket::readyRead, this, &TPlainHttpGet::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &TPlainHttpGet::onClosed);
    // A reused socket that fails before any answer is replaced; connectFresh clears m_reused, so
    // this happens at most once. A remote close goes to onClosed, because it may be the normal end
    // of a body.
    connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else if (m_reused && !m_answered)
            connectFresh();
        else
            finish(m_socket->errorString(), SocketFailure(error));
    });
}

void TPlainHttpGet::connectFresh()
{
    if (m_socket) {
        // A kept connection the server had closed unseen: the request goes out again on a
        // new one.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_reused = false;
    attach(new QTcpSocket(this));
    connect(m_socket, &QTcpSocket::connected, this, [this] { m_socket->write(m_request); });
    m_socket->connectToHost(m_host, m_port);
}

void TPlainHttpGet::start(const QUrl& url)
{
    // Path and query only: a page at /a?b=1#c is asked for as /a?b=1.
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    // User name and password are kept out of the Host line. Without kept connections the server is
    // asked to close, as the socket will not be used again.
    m_request = "GET " + target + " HTTP/1.1\r\nHost: "
                + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1()
                + "\r\nUser-Agent: " + TPageRequest::UserAgent
                + "\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
                + (m_connections ? "" : "Connection: close\r\n") + "\r\n";
    m_host = url.host();
    m_port = static_cast<quint16>(url.port(80));
    m_stall->start(m_timeoutMs);
    if (m_deadlineMs > 0)
        m_deadline->start(m_deadlineMs);
    m_starting = true;
    if (QTcpSocket* kept = m_connections ? m_connections->Take(m_host, m_port) : nullptr) {
        attach(kept);
        m_reused = true;
        m_socket->write(m_request);
    } else {
        connectFresh();
    }
    m_starting = false;
}

void TPlainHttpGet::cancel()
{
    finish(QStringLiteral("Cancelled"));
}

void TPlainHttpGet::onReadyRead()
{
    if (m_stage == TStage::Done)
        return;
    m_stall->start(m_timeoutMs);
    const QByteArray bytes = m_socket->readAll();
    m_answered = m_answered || !bytes.isEmpty();
    m_pending += bytes;
    bool more = true;
    // One read can hold several stages, such as the head and the whole body, so the readers run on
    // until one returns false.
    while (more && m_stage != TStage::Done) {
        switch (m_stage) {
        case TStage::Head: more = readHead(); break;
        case TStage::Body: more = readBody(); break;
        case TStage::Chunks: more = readChunks(); break;
        case TStage::Done: break;
        }
    }
}

void TPlainHttpGet::onClosed()
{
    if (m_stage == TStage::Done)
        return;
    onReadyRead();  // what came with the close
    if (m_stage == TStage::Head && m_reused && !m_answered) {
        connectFresh();
        return;
    }
    if (m_stage == TStage::Body && m_bodyLeft < 0)
        finish(QString());  // a body that runs until the connection closes
    else
        finish(m_stage == TStage::Head ? QStringLiteral("Connection closed")
                                       : QStringLiteral("The connection closed before the page was complete"),
               TNetFailure::Reset);
}

bool TPlainHttpGet::readHead()
{
    // Tests whatever has come so far: "HT" may still become "HTTP/" and goes on, while "SSH-2"
    // ends here.
    if (!m_pending.isEmpty() && !QByteArray("HTTP/").startsWith(m_pending.left(5))) {
        finish(kNotHttp);
        return false;
    }
    qsizetype end = m_pending.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    // Lines may end with \n alone. The earlier of the two endings counts, because a later one lies
    // in the body. For "HTTP/1.1 200 OK\n\nabc" bare is 15, 17 bytes are removed and "abc" stays
    // as body.
    const qsizetype bare = m_pending.indexOf("\n\n");
    if (bare >= 0 && (end < 0 || bare < end)) {
        end = bare;
        skip = 2;
    }
    if (end < 0) {
        if (m_pending.size() > MaxHeadBytes)
            finish(QStringLiteral("The server's answer has a head longer than 64 KiB"));
        return false;
    }
    const QList<QByteArray> lines = m_pending.left(end).split('\n');
    m_pending.remove(0, end + skip);
    const int code = ParseStatusLine(lines.first().trimmed(), m_reason);
    if (code < 0) {
        finish(kNotHttp);
        return false;
    }
    m_response.StatusCode = code;
    if (code >= 100 && code < 200 && code != 101)
        return true;  // an interim answer; the real one follows

    qint64 length = -1;
    bool chunked = false;
    bool close = false;
    QByteArray encoding;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding")
            chunked = value.toLower().contains("chunked");
        else if (name == "content-type")
            m_response.ContentType = value;
        else if (name == "content-encoding")
            encoding = value.toLower();
        else if (name == "connection")
            close = value.toLower().contains("close");
    }
    // A 1.0 answer is not kept, even if it asks to be.
    m_keepAlive = lines.first().startsWith("HTTP/1.1") && !close;
    if (code < 200 || code >= 300) {
        finish(QStringLiteral("HTTP/1.1 %1 %2").arg(code).arg(m_reason).trimmed());
        return false;
    }
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate") {
        m_inflate = std::make_unique<z_stream_s>();
        if (inflateInit2(m_inflate.get(), 32 + MAX_WBITS) != Z_OK) {  // gzip or zlib, told by its header
            // Emptied so that the destructor does not call inflateEnd on a stream that was never
            // set up.
            m_inflate.reset();
            finish(QStringLiteral("The page cannot be decompressed"));
            return false;
        }
    }
    if (code == 204 || length == 0) {
        finish(QString());
        return false;
    }
    // Chunked wins over a Content-Length; m_bodyLeft then counts within one chunk and is 0 until a
    // size line is read.
    m_stage = chunked ? TStage::Chunks : TStage::Body;
    m_bodyLeft = chunked ? 0 : length;
    return true;
}

bool TPlainHttpGet::readBody()
{
    // With Content-Length 10 and 4 bytes here, 4 are taken and m_bodyLeft falls to 6; at 0 the
    // page is complete. Bytes past the length stay in m_pending, where reusable sees them.
    const qsizetype take = m_bodyLeft < 0 ? m_pending.size() : std::min<qint64>(m_pending.size(), m_bodyLeft);
    takeBody(m_pending.constData(), take);
    m_pending.remove(0, take);
    if (m_bodyLeft > 0)
        m_bodyLeft -= take;
    if (m_stage != TStage::Done && m_bodyLeft == 0)
        finish(QString());
    return false;
}

bool TPlainHttpGet::readChunks()
{
    while (m_stage == TStage::Chunks) {
        if (m_chunkData) {
            const qsizetype take = std::min<qint64>(m_pending.size(), m_bodyLeft);
            takeBody(m_pending.constData(), take);
            m_pending.remove(0, take);
            m_bodyLeft -= take;
            if (m_bodyLeft > 0)
                return false;
            m_chunkData = false;
            continue;
        }
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0) {
            if (m_pending.size() > kMaxChunkLine)
                finish(QStringLiteral("The page's chunked body is broken"));
            return false;
        }
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;  // the line end after a chunk's data
        bool ok = false;
        // Sizes are hexadecimal and may carry an extension: "1a;x=y" is 26.
        const qsizetype extension = line.indexOf(';');
        const qint64 size = (extension < 0 ? line : line.left(extension)).trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            finish(QStringLiteral("The page's chunked body is broken"));
            return false;
        }
        if (size == 0) {
            finish(QString());  // the last chunk; trailers are not wanted
            return false;
        }
        m_bodyLeft = size;
        m_chunkData = true;
    }
    return false;
}

void TPlainHttpGet::takeBody(const char* data, qsizetype size)
{
    QByteArray& body = m_response.Body;
    if (!m_inflate) {
        const qsizetype room = m_maxBytes - body.size();
        body.append(data, std::min(size, room));
        if (body.size() >= m_maxBytes) {
            // readBody lowers m_bodyLeft only after this call, so for a body with a Content-Length
            // equality means that nothing is left to come.
            m_response.Truncated = size > room || m_bodyLeft != size;
            finish(QString());
        }
        return;
    }
    // Inflated a piece at a time, so a small bomb never grows past the cap.
    z_stream_s& stream = *m_inflate;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    char piece[kInflatePiece];
    // Goes on while input is left or the piece was filled, as zlib may then hold more output.
    // Z_BUF_ERROR only says that no progress was possible, which is normal when the output ended
    // exactly at the piece's edge.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = kInflatePiece;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            finish(QStringLiteral("The page's compressed data is damaged"));
            return;
        }
        const qsizetype produced = kInflatePiece - stream.avail_out;
        // With a cap of 100000 and 70000 held, a full piece of 65536 is cut to the 30000 that fit.
        const qsizetype room = m_maxBytes - body.size();
        body.append(piece, std::min(produced, room));
        if (body.size() >= m_maxBytes) {
            m_response.Truncated = produced > room || result != Z_STREAM_END;
            finish(QString());
            return;
        }
        if (result == Z_STREAM_END) {
            finish(QString());
            return;
        }
    } while (stream.avail_in > 0 || stream.avail_out == 0);
}

void TPlainHttpGet::finish(const QString& error, TNetFailure failure)
{
    if (m_stage == TStage::Done)
        return;
    // Decided before Done is set, because reusable reads the stage. Done in turn is set before the
    // abort, whose disconnected signal would otherwise enter onClosed and finish again.
    const bool keep = error.isEmpty() && reusable();
    m_stage = TStage::Done;
    m_stall->stop();
    m_deadline->stop();
    if (keep)
        release();
    else if (m_socket)
        m_socket->abort();
    m_response.ErrorMessage = error;
    m_response.Failure = error.isEmpty() ? TNetFailure::None : failure;
    if (!error.isEmpty()) {
        // An error leaves no partial page behind, but the status code and content type stay.
        m_response.Body.clear();
        m_response.Truncated = false;
    }
    // Never from inside start(): the caller may not be ready for it yet.
    if (m_starting)
        QMetaObject::invokeMethod(this, &TPlainHttpGet::finished, Qt::QueuedConnection);
    else
        emit finished();
}

bool TPlainHttpGet::reusable() const
{
    // Only when the answer was read to its exact end: what is left would be taken for the
    // start of the next answer.
    if (!m_connections || !m_socket || !m_keepAlive || m_response.Truncated
        || m_socket->state() != QAbstractSocket::ConnectedState || m_socket->bytesAvailable() > 0)
        return false;
    // A body that runs until the close has -1 here and is refused. An answer that ended in the
    // head, such as a 204, fails the test on the last line.
    if (m_stage == TStage::Body)
        return m_bodyLeft == 0 && m_pending.isEmpty();
    // The last chunk's size line was read; its empty line (no trailers) must have come too.
    return m_stage == TStage::Chunks && (m_pending == "\r\n" || m_pending == "\n");
}

void TPlainHttpGet::release()
{
    QTcpSocket* socket = m_socket;
    // Let go before Give, which makes the socket its own child, so that it outlives this request
    // and sends it no more signals.
    m_socket = nullptr;
    socket->disconnect(this);
    m_connections->Give(m_host, m_port, socket);
}

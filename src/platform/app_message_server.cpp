/*
 * Turns lines arriving on a local socket into messageReceived signals and reports the window's
 * visibility back. Listen claims the path, onNewConnection greets each client with the state, and
 * onReadyRead parses its lines. A valid line queues two calls, first the signal and then the
 * answer, so both run later from the event loop. PostMessage uses the same queue without a client.
 */
#include "platform/app_message_server.h"

#include "platform/app_paths.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

TAppMessageServer::TAppMessageServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TAppMessageServer::onNewConnection);
}

TAppMessageServer::~TAppMessageServer() = default;

bool TAppMessageServer::Listen(const QString& name)
{
    const QString path = RuntimeFolder() + name;
    // An owner-only server is put in place by renaming over the path, which would take the
    // name from a living instance: someone answering there keeps it. A dead file is ours.
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(path);
    }
    return m_server->listen(path);
}

bool TAppMessageServer::IsListening() const
{
    return m_server->isListening();
}

QString TAppMessageServer::ServerPath() const
{
    return m_server->fullServerName();
}

void TAppMessageServer::PostMessage(int message, const QString& activationToken)
{
    // Queued even for a caller on this thread; with this as context, the call is dropped if the
    // server is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, message, activationToken] { emit messageReceived(message, activationToken); },
        Qt::QueuedConnection);
}

bool TAppMessageServer::ParseMessageLine(const QByteArray& line, int& message, QString& activationToken)
{
    // An empty line still gives one empty part, so parts[0] exists and toInt refuses it; two
    // blanks in a row give three parts, refused too.
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() > 2)
        return false;
    bool ok = false;
    message = parts[0].toInt(&ok);
    if (!ok || (message != MsgShow && message != MsgAddPage))
        return false;
    activationToken.clear();
    if (parts.size() == 1)
        return true;
    if (!IsActivationToken(parts[1]))
        return false;
    activationToken = QString::fromLatin1(parts[1]);
    return true;
}

bool TAppMessageServer::IsActivationToken(const QByteArray& token)
{
    if (token.isEmpty() || token.size() > kMaxTokenLength)
        return false;
    return std::all_of(token.begin(), token.end(), [](char c) { return c >= 0x21 && c <= 0x7E; });
}

void TAppMessageServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The server would otherwise keep finished sockets as children until it is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        writeState(socket);
    }
}

void TAppMessageServer::onReadyRead(QLocalSocket* socket)
{
    // A line is a number and a token at most; a client sending endless text is cut off.
    constexpr qint64 MaxLine = 16 + kMaxTokenLength;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxLine + 1);
        int message = 0;
        QString token;
        // A line cut at the length limit lacks its newline and is refused.
        if (line.endsWith('\n') && ParseMessageLine(line, message, token)) {
            PostMessage(message, token);
            // Answered once the message has run, so the state is the one after it.
            QPointer<QLocalSocket> guard(socket);
            // Queued calls to one object run in posting order, so this follows the signal; the
            // guard turns null if the socket is deleted meanwhile.
            QMetaObject::invokeMethod(
                this,
                [this, guard] {
                    if (guard)
                        writeState(guard);
                },
                Qt::QueuedConnection);
        } else {
            socket->write("unknown\n");
        }
    }
    // What remains has no newline yet; up to 271 bytes may wait for more, beyond that the client
    // is dropped.
    if (socket->bytesAvailable() > MaxLine)
        socket->abort();
}

void TAppMessageServer::writeState(QLocalSocket* socket)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    // Calling an empty std::function would throw, so without a callback the answer is hidden.
    const bool visible = isMainWindowVisible && isMainWindowVisible();
    socket->write(visible ? "visible\n" : "hidden\n");
    socket->flush();
}

#include "platform/app_message_server.h"

#include "platform/app_paths.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QPointer>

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

void TAppMessageServer::PostMessage(int message)
{
    QMetaObject::invokeMethod(
        this, [this, message] { emit messageReceived(message); }, Qt::QueuedConnection);
}

void TAppMessageServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        writeState(socket);
    }
}

void TAppMessageServer::onReadyRead(QLocalSocket* socket)
{
    // A line is at most a few characters; a client sending endless text is cut off.
    constexpr qint64 MaxLine = 64;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxLine + 1).trimmed();
        bool ok = false;
        const int message = line.toInt(&ok);
        if (ok && (message == MsgShow || message == MsgAddPage)) {
            PostMessage(message);
            // Answered once the message has run, so the state is the one after it.
            QPointer<QLocalSocket> guard(socket);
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
    if (socket->bytesAvailable() > MaxLine)
        socket->abort();
}

void TAppMessageServer::writeState(QLocalSocket* socket)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    const bool visible = isMainWindowVisible && isMainWindowVisible();
    socket->write(visible ? "visible\n" : "hidden\n");
    socket->flush();
}

/*
 * Exchanges newline-ended text with the message server over one socket, using bounded blocking
 * waits. Connect comes first: the server then sends its state unasked, so one ReadAnswer takes
 * that greeting before any Send. Each line sent earns a further answer.
 */
#include "platform/app_message_client.h"

#include <QDeadlineTimer>

TAppMessageClient::TAppMessageClient(QString serverPath)
    : m_path(std::move(serverPath))
{
}

bool TAppMessageClient::Connect(int timeoutMs)
{
    m_socket.abort();
    m_socket.connectToServer(m_path);
    return m_socket.waitForConnected(timeoutMs);
}

QByteArray TAppMessageClient::ReadAnswer()
{
    // An answer is one short line; anything longer is not one of ours.
    constexpr qint64 MaxLine = 64;
    const QDeadlineTimer deadline(kWaitMs);
    // A line already buffered is returned without waiting, even if the server has since hung up.
    while (!m_socket.canReadLine() && m_socket.bytesAvailable() <= MaxLine
           && m_socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    if (!m_socket.canReadLine())
        return {};
    return m_socket.readLine(MaxLine + 1).trimmed();
}

bool TAppMessageClient::Send(int message, const QByteArray& activationToken)
{
    if (m_socket.state() != QLocalSocket::ConnectedState)
        return false;
    QByteArray line = QByteArray::number(message);
    if (!activationToken.isEmpty())
        line += ' ' + activationToken;
    line += '\n';
    if (m_socket.write(line) != line.size())
        return false;
    // waitForBytesWritten is also false when nothing was left to write, so an empty buffer counts
    // as success.
    return m_socket.waitForBytesWritten(kWaitMs) || m_socket.bytesToWrite() == 0;
}

void TAppMessageClient::Close()
{
    if (m_socket.state() == QLocalSocket::UnconnectedState)
        return;
    m_socket.disconnectFromServer();
    if (m_socket.state() != QLocalSocket::UnconnectedState)
        m_socket.waitForDisconnected(kWaitMs);
}

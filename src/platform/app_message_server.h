#pragma once

#include "product_version.h"

#include <QObject>
#include <QString>

#include <functional>

// The main program listens under the application title.
inline constexpr auto kMessageServerName = kProductTitle;

class QLocalServer;
class QLocalSocket;

// The application message window: a local socket named after the application title in the
// per-user runtime folder, owner-only. A client (the launcher) sends the message numbers
// 7537 (show) and 7538 (add the handed-over page), one per line, a number optionally
// followed by a blank and the desktop's activation token the client was started with (the
// window may come to the front with it). On connecting, and after every line, the server
// answers one line, "visible" or "hidden", telling whether the main window is visible; a
// line that is not a known message (or has a token that is not one) is answered "unknown"
// and ignored. Messages are handled after the socket handler returns, as posted messages are.
class TAppMessageServer : public QObject {
    Q_OBJECT
public:
    static constexpr int MsgShow = 7537;
    static constexpr int MsgAddPage = 7538;

    explicit TAppMessageServer(QObject* parent = nullptr);
    ~TAppMessageServer() override;

    // Listens under RuntimeFolder() + name. A server file left by a process that is gone is
    // removed first. False when another living instance owns the name or listening fails.
    bool Listen(const QString& name);
    bool IsListening() const;
    QString ServerPath() const;

    // Queues a message as if a client had sent it (the "-add" option posts 7538 this way).
    void PostMessage(int message, const QString& activationToken = QString());

    // A message line split into its number and token; false when it is not a known
    // message or the token is not one (printable ASCII without blanks, at most
    // kMaxTokenLength characters).
    static bool ParseMessageLine(const QByteArray& line, int& message, QString& activationToken);
    static bool IsActivationToken(const QByteArray& token);
    static constexpr int kMaxTokenLength = 255;

    // Tells the answer line; set by the main window.
    std::function<bool()> isMainWindowVisible;

signals:
    // activationToken is empty when the client had none.
    void messageReceived(int message, const QString& activationToken);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void writeState(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};

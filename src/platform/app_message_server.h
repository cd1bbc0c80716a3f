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
// 7537 (show) and 7538 (add the handed-over page), one per line. On connecting, and after
// every line, the server answers one line, "visible" or "hidden", telling whether the main
// window is visible; a line that is not a known message is answered "unknown" and ignored.
// Messages are handled after the socket handler returns, as posted messages are.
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
    void PostMessage(int message);

    // Tells the answer line; set by the main window.
    std::function<bool()> isMainWindowVisible;

signals:
    void messageReceived(int message);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void writeState(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};

#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QString>

// The launcher's side of the application message window (TAppMessageServer): connect, read
// the answer lines, send messages. It works without an event loop, and every wait is
// bounded, so a program that has frozen never holds the launcher.
class TAppMessageClient {
public:
    static constexpr int kWaitMs = 2000;

    explicit TAppMessageClient(QString serverPath);

    // One attempt; false when nobody listens or the connection did not come within the time.
    bool Connect(int timeoutMs = kWaitMs);
    // The next answer line ("visible", "hidden", "unknown"), trimmed; empty when none came
    // within kWaitMs.
    QByteArray ReadAnswer();
    // Sends one message line, with the desktop's activation token when there is one; false
    // when it could not be handed to the system.
    bool Send(int message, const QByteArray& activationToken = QByteArray());
    // Sends what is still buffered and closes, waiting at most kWaitMs.
    void Close();

private:
    QString m_path;
    QLocalSocket m_socket;
};

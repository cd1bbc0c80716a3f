/*
 * Checks the server that lets another process talk to the running program over a local socket, and
 * the scope that lends an activation token to the environment. A client is told the window state
 * as soon as it connects, then gets one answer for each line it sends. Server and client share one
 * thread here, so the event loop has to turn before either sees what the other wrote.
 */
#include "platform/app_message_server.h"

#include "platform/activation_token.h"

#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests share this name, and a living server's name is refused, so each server must be gone
// before the next test listens.
const QString kName = QStringLiteral("TW Linkhoard");

// Turns the event loop until the condition holds or five seconds pass. The condition is asked once
// more at the end, so a success in the last turn still counts.
bool PumpUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A client as the launcher is one: lines out, answer lines back.
class Client {
public:
    explicit Client(const QString& path) { m_socket.connectToServer(path); }
    bool Connected() { return m_socket.waitForConnected(2000); }
    void Send(const QByteArray& line)
    {
        m_socket.write(line);
        m_socket.flush();
    }
    // After a timeout the line is empty, so the caller's comparison fails instead of hanging.
    // Trimming drops the line end.
    QByteArray NextLine()
    {
        PumpUntil([this] { return m_socket.canReadLine(); });
        return m_socket.readLine().trimmed();
    }

private:
    QLocalSocket m_socket;
};

} // namespace

TEST(AppMessageServer, AnswersTheWindowStateAndPassesKnownMessagesOn)
{
    TAppMessageServer server;
    ASSERT_TRUE(server.Listen(kName));
    EXPECT_EQ(server.ServerPath(), RuntimeFolder() + kName);
    bool visible = false;
    server.isMainWindowVisible = [&visible] { return visible; };
    QList<int> received;
    QObject::connect(&server, &TAppMessageServer::messageReceived, [&](int message) {
        received.append(message);
        // Once shown, the window stays visible, whatever message follows.
        visible = visible || message == TAppMessageServer::MsgShow;
    });

    Client client(server.ServerPath());
    ASSERT_TRUE(client.Connected());
    // Arrives before the client has sent anything.
    EXPECT_EQ(client.NextLine(), "hidden");
    client.Send("7537\n");
    EXPECT_EQ(client.NextLine(), "visible") << "answered after the message ran";
    client.Send("hello\n");
    EXPECT_EQ(client.NextLine(), "unknown");
    client.Send("7538\n");
    EXPECT_EQ(client.NextLine(), "visible");
    // "hello" was answered but not passed on, so only two messages are here.
    EXPECT_EQ(received, (QList<int>{TAppMessageServer::MsgShow, TAppMessageServer::MsgAddPage}));

    const QFileInfo socketFile(server.ServerPath());
    // Masks out the owner's bits; none of the group's or others' read and write bits may remain.
    EXPECT_EQ(socketFile.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions()) << "owner-only";
}

TEST(AppMessageServer, NameOfALivingServerIsRefusedAndADeadOneIsTakenOver)
{
    {
        // The inner block ends both servers before the stale file is put in their place.
        TAppMessageServer first;
        ASSERT_TRUE(first.Listen(kName));
        TAppMessageServer second;
        EXPECT_FALSE(second.Listen(kName));
        EXPECT_FALSE(second.IsListening());
    }
    // A socket file nobody answers at, as a crashed program leaves it.
    QFile stale(RuntimeFolder() + kName);
    // Opening for writing creates a plain file, which is enough to occupy the path with nobody
    // listening.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    TAppMessageServer third;
    EXPECT_TRUE(third.Listen(kName));
}

TEST(AppMessageServer, PostedMessageArrivesAfterTheCallerReturns)
{
    TAppMessageServer server;
    QList<int> received;
    QObject::connect(&server, &TAppMessageServer::messageReceived, [&](int message) { received.append(message); });
    server.PostMessage(TAppMessageServer::MsgAddPage);
    // The message waits for the event loop, so nothing has arrived when PostMessage returns. No
    // listening socket is needed for it.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(PumpUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<int>{TAppMessageServer::MsgAddPage});
}

TEST(AppMessageServer, AMessageMayCarryTheDesktopsActivationToken)
{
    TAppMessageServer server;
    ASSERT_TRUE(server.Listen(kName));
    QStringList tokens;
    QObject::connect(&server, &TAppMessageServer::messageReceived,
                     [&](int, const QString& token) { tokens.append(token); });
    Client client(server.ServerPath());
    ASSERT_TRUE(client.Connected());
    // isMainWindowVisible is not set in this test, and the state is then given as hidden.
    EXPECT_EQ(client.NextLine(), "hidden");
    client.Send("7538 kwin-4711_TIME123\n");
    EXPECT_EQ(client.NextLine(), "hidden");
    EXPECT_EQ(tokens, QStringList{QStringLiteral("kwin-4711_TIME123")});

    // A null token stands for one of the greatest length, where only the size is compared. The
    // limit itself is accepted and one character more is refused, as are spaces, tabs and
    // non-ASCII bytes within a token, an unknown number, and a token put before the number.
    const struct {
        QByteArray line;
        bool known;
        int message;
        const char* token;
    } cases[] = {
        {"7537", true, TAppMessageServer::MsgShow, ""},
        {"7538 a-b_c.d", true, TAppMessageServer::MsgAddPage, "a-b_c.d"},
        {"7538 " + QByteArray(TAppMessageServer::kMaxTokenLength, 'x'), true, TAppMessageServer::MsgAddPage, nullptr},
        {"7538 " + QByteArray(TAppMessageServer::kMaxTokenLength + 1, 'x'), false, 0, ""},
        {"7538 two words", false, 0, ""},
        {"7538 tab\tin", false, 0, ""},
        {"7538 \xC3\xA4", false, 0, ""},
        {"7539 token", false, 0, ""},
        {"token 7538", false, 0, ""},
    };
    for (const auto& c : cases) {
        int message = 0;
        QString token;
        EXPECT_EQ(TAppMessageServer::ParseMessageLine(c.line, message, token), c.known) << c.line.constData();
        // For a refused line only the result is checked, not the two output arguments.
        if (!c.known)
            continue;
        EXPECT_EQ(message, c.message);
        if (c.token)
            EXPECT_EQ(token, QString::fromLatin1(c.token));
        else
            EXPECT_EQ(token.size(), TAppMessageServer::kMaxTokenLength);
    }
}

TEST(ActivationTokenScope, HandsTheTokenToWaylandForTheActivationOnly)
{
    // A token inherited from the desktop session would spoil the checks that the variable is
    // unset.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    {
        // The variable lasts as long as this object, hence the block around it.
        const TActivationTokenScope scope(QStringLiteral("tok-1"), QStringLiteral("wayland"));
        EXPECT_TRUE(scope.Applies());
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("tok-1"));
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "no later program inherits it";
    for (const char* platform : {"xcb", "offscreen"}) {
        const TActivationTokenScope scope(QStringLiteral("tok-1"), QString::fromLatin1(platform));
        EXPECT_FALSE(scope.Applies()) << platform;
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << platform;
    }
    // Even on Wayland the scope does not apply without a token.
    const TActivationTokenScope none(QString(), QStringLiteral("wayland"));
    EXPECT_FALSE(none.Applies());
}

/*
 * Runs the launcher with various arguments while the test plays the main program, and checks exit
 * code, error text, messages received and the page left in the hand-over file. A page travels in
 * two parts: the launcher writes title and address to the file, then sends a message telling the
 * program to add it. The fixture's server runs on the test's own event loop, so messages are
 * recorded only while events are processed. Later tests take parts of the program away: a server
 * that comes late or not at all, or one that accepts but never answers.
 */
#include "platform/app_message_server.h"
#include "platform/app_paths.h"
#include "platform/instance_lock.h"
#include "support/launcher_process.h"
#include "system/handover_file.h"
#include "system/registry_helpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using lhtest::RunLauncher;

namespace {

// The main program's side as far as the launcher sees it: the message server, answering
// whether the window is visible and recording what arrives.
class LauncherTest : public testing::Test {
protected:
    // Puts a new server in place of any earlier one, which is gone before Listen() claims the
    // name. A failing ASSERT here ends only this helper, not the test that called it.
    void listen(bool visible)
    {
        server = std::make_unique<TAppMessageServer>();
        server->isMainWindowVisible = [this] { return windowVisible; };
        windowVisible = visible;
        QObject::connect(server.get(), &TAppMessageServer::messageReceived, [this](int message, const QString& token) {
            received.append(message);
            tokens.append(token);
            // A show makes the window count as visible from then on, so later questions are
            // answered with true until the next listen() sets the state anew.
            windowVisible = windowVisible || message == TAppMessageServer::MsgShow;
        });
        ASSERT_TRUE(server->Listen(QString::fromLatin1(kMessageServerName)));
    }

    // Messages are handled as posted ones are: after the launcher's socket was read.
    void receiveAtLeast(int count)
    {
        // Gives up after three seconds, leaving the caller's comparison to fail. The extra round
        // of events afterwards lets a surplus message in, so that exact comparisons notice one too
        // many. With a count of 0 only that last round runs.
        QDeadlineTimer deadline(3000);
        while (received.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }

    static QString handOverFile() { return HandOverFilePath(GetAppDataFolder()); }

    static QByteArray handOverText()
    {
        // A file that is missing or cannot be opened reads as an empty text.
        QFile file(handOverFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<TAppMessageServer> server;
    bool windowVisible = false;
    // Filled in step with tokens: entry n of both lists belongs to the same message.
    QList<int> received;
    QStringList tokens;
};

TEST_F(LauncherTest, TakesOnlyAddLinksAndOptionsWithSafeAddresses)
{
    listen(true);
    // The start is a well-formed link like those taken below, which leaves the length as the
    // reason for refusal.
    const QString tooLong = QStringLiteral("linkhoard:add?url=http%3A%2F%2Fa.org%2F") + QString(70000, u'x');
    // Taken links show the decoding: "Caf%C3%A9%20%26%20more" becomes "Café & more", and the
    // scheme matches in any letter case. A line break inside a title is dropped
    // ("Two%0D%0Alines%2B" gives "Twolines+"), while one inside an address refuses the whole link.
    // An empty title means that none was given; refused cases have no page to compare, hence the
    // null pointers.
    const struct Case {
        QStringList arguments;
        int status;
        const char* title; // the page written, when taken
        const char* url;
    } cases[] = {
        {{"--from-link", "linkhoard:add?url=https%3A%2F%2Fexample.org%2Fa%3Fb%3D1%26c%3D2&title=Caf%C3%A9%20%26%20more"},
         0, "Caf\xC3\xA9 & more", "https://example.org/a?b=1&c=2"},
        {{"--from-link", "LinkHoard:add?title=Two%0D%0Alines%2B&url=http%3A%2F%2Fx.org%2F"}, 0, "Twolines+", "http://x.org/"},
        {{"--from-link", "linkhoard:add?url=example.org%2Fpage"}, 0, "", "example.org/page"},
        {{"--url", "file:///home/me/page.html", "--title", "Mine"}, 0, "Mine", "file:///home/me/page.html"},
        {{"--url=http://e.org/"}, 0, "", "http://e.org/"},
        // Hostile or malformed: refused, nothing written.
        {{"--from-link", "linkhoard:add?url=javascript%3Aalert(1)&title=x"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=data%3Atext%2Fhtml%2C%3Cb%3Ex"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=-oProxyCommand%3Dx"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=http%3A%2F%2Fx.org%2F%0Aevil.org"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?title=no%20address"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=http%3A%2F%2Fa.org&url=http%3A%2F%2Fb.org"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=http%3A%2F%2Fa.org&run=rm"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:delete?url=http%3A%2F%2Fa.org"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard://add?url=http%3A%2F%2Fa.org"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=http%3A%2F%2Fa.org#x"}, 2, nullptr, nullptr},
        {{"--from-link", "linkhoard:add?url=http%3A%2F%2Fa.org&title=%zz"}, 2, nullptr, nullptr},
        {{"--from-link", "https://example.org/"}, 2, nullptr, nullptr},
        {{"--from-link", ""}, 2, nullptr, nullptr},
        {{"--from-link", tooLong}, 2, nullptr, nullptr},
        {{"--url", "ssh://host"}, 2, nullptr, nullptr},
        {{"--title", "only a title"}, 2, nullptr, nullptr},
        {{"--url", "http://a.org/", "--from-link", "linkhoard:add?url=http%3A%2F%2Fb.org"}, 2, nullptr, nullptr},
        {{"--url", "http://a.org/", "--url", "http://b.org/"}, 2, nullptr, nullptr},
        {{"--url", "http://a.org/", "extra"}, 2, nullptr, nullptr},
        {{"--bogus"}, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').left(120).toStdString());
        // Clears what the case before left behind, so that file and messages are judged for this
        // run alone.
        QFile::remove(handOverFile());
        received.clear();
        const lhtest::LauncherRun run = RunLauncher(c.arguments);
        // A refused run has no message to wait for; pending events are still handled, so a wrongly
        // sent one would be recorded.
        receiveAtLeast(c.status == 0 ? 1 : 0);
        EXPECT_EQ(run.exitCode, c.status);
        if (c.status == 0) {
            EXPECT_EQ(handOverText(), HandOverFileText(QString::fromUtf8(c.title), QString::fromUtf8(c.url)));
            EXPECT_EQ(received, QList<int>{TAppMessageServer::MsgAddPage}) << "visible: only the add";
            EXPECT_TRUE(run.errors.isEmpty()) << run.errors.constData();
        } else {
            EXPECT_FALSE(QFile::exists(handOverFile()));
            EXPECT_TRUE(received.isEmpty());
            // A refusal also has to say something on the error output, under the program's own
            // name.
            EXPECT_TRUE(run.errors.startsWith("linkhoardsvc: ")) << run.errors.constData();
        }
    }
}

TEST_F(LauncherTest, AHiddenProgramIsShownBeforeTheAddAndNoPageSendsNothing)
{
    listen(false);
    // Started without arguments and with no page waiting, the launcher has nothing to announce and
    // still ends with 0.
    EXPECT_EQ(RunLauncher({}).exitCode, 0);
    EXPECT_TRUE(received.isEmpty()) << "no hand-over file";

    EXPECT_EQ(RunLauncher({"--url", "http://example.org/", "--title", "T"}).exitCode, 0);
    receiveAtLeast(2);
    // The order matters here: the show has to come before the add.
    EXPECT_EQ(received, (QList<int>{TAppMessageServer::MsgShow, TAppMessageServer::MsgAddPage}));
    EXPECT_TRUE(windowVisible);
}

// The desktop's leave to come to the front goes with the first message: the show when the
// window is hidden, else the add.
TEST_F(LauncherTest, TheActivationTokenGoesWithTheFirstMessage)
{
    // The expected tokens stand in message order, an empty string for a message that carried none.
    // A hidden window gets two messages and a visible one gets one, so the length of the list is
    // also the number of messages to wait for.
    const struct {
        const char* variable;
        bool visible;
        QStringList tokens;
    } cases[] = {
        {"XDG_ACTIVATION_TOKEN", false, {QStringLiteral("tok-1"), QString()}},
        {"XDG_ACTIVATION_TOKEN", true, {QStringLiteral("tok-1")}},
        {"DESKTOP_STARTUP_ID", true, {QStringLiteral("tok-1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        listen(c.visible);
        received.clear();
        tokens.clear();
        // Set only around the run, for the launcher to inherit, and removed before the checks so
        // that the next case does not see it.
        qputenv(c.variable, "tok-1");
        const int exitCode = RunLauncher({"--url", "http://example.org/", "--title", "T"}).exitCode;
        qunsetenv(c.variable);
        EXPECT_EQ(exitCode, 0);
        receiveAtLeast(int(c.tokens.size()));
        EXPECT_EQ(tokens, c.tokens);
        server.reset();
    }
    // A token the program would refuse is left out, the message still goes.
    listen(true);
    received.clear();
    tokens.clear();
    // The space makes this token unacceptable. The single empty entry expected below proves both
    // that the message came and that the token did not.
    qputenv("XDG_ACTIVATION_TOKEN", "two words");
    EXPECT_EQ(RunLauncher({"--url", "http://example.org/", "--title", "T"}).exitCode, 0);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    receiveAtLeast(1);
    EXPECT_EQ(tokens, QStringList{QString()});
}

TEST_F(LauncherTest, AProgramStillStartingGetsThePageOrFindsItWaiting)
{
    // The instance lock is taken, the message server not listening yet.
    TInstanceLock lock(QString::fromLatin1(kInstanceLockName));
    // Holding the lock in the test makes the launcher find a program that is already running.
    ASSERT_TRUE(lock.tryAcquire());
    // Fires while RunLauncher is still waiting for the launcher, which therefore has to keep
    // trying until the server appears. The window starts out hidden, so two messages are due.
    QTimer::singleShot(800, [this] { listen(false); });
    lhtest::LauncherRun run = RunLauncher({"--url", "http://example.org/first"});
    EXPECT_EQ(run.exitCode, 0);
    receiveAtLeast(2);
    EXPECT_EQ(received, (QList<int>{TAppMessageServer::MsgShow, TAppMessageServer::MsgAddPage}));

    // One that never comes to listen: the page stays for its next add, nothing else starts.
    server.reset();
    received.clear();
    // The lock is still held, but there is no server now and none will come.
    run = RunLauncher({"--url", "http://example.org/second"});
    EXPECT_EQ(run.exitCode, 0);
    // The lower bound shows that the launcher kept waiting for a server instead of giving up at
    // once, the upper bound that the wait ends.
    EXPECT_GE(run.milliseconds, 4500);
    EXPECT_LT(run.milliseconds, 9000);
    EXPECT_EQ(handOverText(), HandOverFileText(QString(), QStringLiteral("http://example.org/second")));
    EXPECT_TRUE(lock.isHeld());
}

TEST_F(LauncherTest, AProgramThatNeverAnswersDoesNotHoldTheLauncher)
{
    // Accepts and reads, as a program whose window hangs would through its socket, but
    // never answers.
    QLocalServer frozen;
    // A plain QLocalServer under the name the launcher connects to, so that the connection
    // succeeds but no answer about the window is ever written.
    ASSERT_TRUE(frozen.listen(RuntimeFolder() + QString::fromLatin1(kMessageServerName)));
    QByteArray arrived;
    QObject::connect(&frozen, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = frozen.nextPendingConnection();
        // The bytes may come in several pieces, so they are collected rather than compared on
        // arrival.
        QObject::connect(socket, &QLocalSocket::readyRead, [&arrived, socket] { arrived += socket->readAll(); });
    });
    const lhtest::LauncherRun run = RunLauncher({"--url", "http://example.org/"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.milliseconds, 8000);
    QDeadlineTimer deadline(3000);
    // Ten bytes make up both messages: four digits and a line feed each.
    while (arrived.size() < 10 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(arrived, QByteArray("7537\n7538\n")) << "unknown state: shown, then added";
}

} // namespace

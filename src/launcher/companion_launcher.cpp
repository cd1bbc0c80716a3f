#include "launcher/companion_launcher.h"

#include "platform/app_message_client.h"
#include "platform/app_message_server.h"
#include "platform/app_paths.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "settings/options.h"
#include "system/handover_file.h"
#include "system/registry_helpers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// A program that has taken its instance lock but is not listening yet is starting; it gets
// this long to start listening before the page is left for its next add.
constexpr qint64 kStartingProgramMs = 5000;
constexpr unsigned long kRetryPauseMs = 100;

enum class TConnection { Connected, NoProgram, NotListening };

bool IsExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

TConnection ConnectToProgram(TAppMessageClient& client)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = kStartingProgramMs - clock.elapsed();
        if (client.Connect(static_cast<int>(std::clamp<qint64>(left, 1, TAppMessageClient::kWaitMs))))
            return TConnection::Connected;
        if (!IsInstanceLockHeld(QString::fromLatin1(kInstanceLockName)))
            return TConnection::NoProgram;
        if (clock.elapsed() >= kStartingProgramMs)
            return TConnection::NotListening;
        QThread::msleep(kRetryPauseMs);
    }
}

bool startAddingProgram(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-add")});
    // The program outlives the launcher and whoever started it: streams the browser may
    // close behind it would end it at its first message.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

QByteArray ActivationTokenFromEnvironment()
{
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QByteArray token = qgetenv(name);
        // Only a token the program takes is passed on; anything else would spoil the message.
        if (TAppMessageServer::IsActivationToken(token))
            return token;
    }
    return {};
}

QString MainProgramPath(const QString& launcherFolder)
{
    const QString registered = ReadUserRegString(QString::fromLatin1(kParametersKey), QStringLiteral("AppPath")).trimmed();
    if (IsExecutableFile(registered))
        return registered;
    const QString beside = WithTrailingSlash(launcherFolder) + QStringLiteral("linkhoard");
    return IsExecutableFile(beside) ? beside : QString();
}

THandOverDelivery DeliverHandOver(const QString& launcherFolder)
{
    if (!QFileInfo::exists(HandOverFilePath(GetAppDataFolder())))
        return THandOverDelivery::NothingWaiting;

    TAppMessageClient client(RuntimeFolder() + QString::fromLatin1(kMessageServerName));
    switch (ConnectToProgram(client)) {
    case TConnection::Connected:
        break;
    case TConnection::NotListening:
        return THandOverDelivery::LeftWaiting;
    case TConnection::NoProgram: {
        const QString program = MainProgramPath(launcherFolder);
        if (program.isEmpty() || !startAddingProgram(program))
            return THandOverDelivery::LeftWaiting;
        return THandOverDelivery::ProgramStarted;
    }
    }
    // The desktop's leave to bring a window to the front goes with the first message; it is
    // good for one activation.
    QByteArray token = ActivationTokenFromEnvironment();
    // Only a window known to be visible is spared the show message: one that does not
    // answer is shown too, as the page's dialog needs it.
    if (client.ReadAnswer() != "visible") {
        client.Send(TAppMessageServer::MsgShow, std::exchange(token, QByteArray()));
        client.ReadAnswer();
    }
    const bool sent = client.Send(TAppMessageServer::MsgAddPage, token);
    client.Close();
    return sent ? THandOverDelivery::Delivered : THandOverDelivery::LeftWaiting;
}

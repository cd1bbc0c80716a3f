/*
 * Sets QTWEBENGINE_DISABLE_SANDBOX for root unless the environment already turns the sandbox off,
 * and returns the notice only when it has set it.
 */
#include "platform/web_sandbox.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace {

bool SandboxAlreadyOff()
{
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // An empty value or "0" does not count as off; the flags decide then.
    if (!disabled.isEmpty() && disabled != "0")
        return true;
    return qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--no-sandbox");
}

} // namespace

QString SwitchWebSandboxOffForRoot(uid_t effectiveUser)
{
    if (effectiveUser != 0 || SandboxAlreadyOff())
        return {};
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return QStringLiteral("linkhoard: running as root, so the web panel runs without its sandbox; "
                          "pages it shows are less contained than they would be for another user");
}

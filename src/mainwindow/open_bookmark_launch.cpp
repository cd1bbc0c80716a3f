/*
 * Sends addresses and programs to the desktop, or to the active test hook when there is one. Each
 * launch function consults the hook before it touches the desktop, and the hook registers itself
 * in its constructor and leaves in its destructor.
 */
#include "mainwindow/open_bookmark_launch.h"

#include "system/browser_helpers.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Returns a reference to the one shared pointer, so callers can both read and replace it.
TDesktopLaunchTestHook*& ActiveHook()
{
    static TDesktopLaunchTestHook* hook = nullptr;
    return hook;
}

} // namespace

bool LaunchDesktopUrl(const QUrl& url)
{
    if (TDesktopLaunchTestHook::Record({TDesktopLaunch::DesktopUrl, url.toString(), {}}))
        return true;
    return QDesktopServices::openUrl(url);
}

bool LaunchNewBrowserWindow(const QString& address)
{
    if (TDesktopLaunchTestHook::Record({TDesktopLaunch::NewBrowserWindow, address, {}}))
        return true;
    // An exception from the browser start becomes a plain false for the caller.
    try {
        OpenInNewBrowser(address);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StartDesktopProgram(const QString& program, const QStringList& arguments)
{
    // Reads the hook directly instead of calling Record, because the result comes from
    // programsStart and may be false.
    if (TDesktopLaunchTestHook* hook = ActiveHook()) {
        hook->launches.append({TDesktopLaunch::Program, program, arguments});
        return hook->programsStart;
    }
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, arguments);
}

TDesktopLaunchTestHook::TDesktopLaunchTestHook()
{
    ActiveHook() = this;
}

TDesktopLaunchTestHook::~TDesktopLaunchTestHook()
{
    // With hooks A and then B made, destroying A leaves B active; destroying B leaves none, as A
    // is not put back.
    if (ActiveHook() == this)
        ActiveHook() = nullptr;
}

bool TDesktopLaunchTestHook::Record(const TDesktopLaunch& launch)
{
    TDesktopLaunchTestHook* hook = ActiveHook();
    if (!hook)
        return false;
    hook->launches.append(launch);
    return true;
}

bool TDesktopLaunchTestHook::Active()
{
    return ActiveHook() != nullptr;
}

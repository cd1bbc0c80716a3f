/*
 * Hands addresses, web pages and programs over to the desktop. OpenInBrowser asks for the browser
 * command on each call and starts it watched, while StartProgram starts a detached process.
 */
#include "platform/ui/desktop_services_launcher.h"

#include "platform/browser_command.h"
#include "platform/program_watch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

bool TDesktopServicesLauncher::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void TDesktopServicesLauncher::OpenInBrowser(const QString& address, TBrowserWindow window, QObject* context,
                                             TLaunchReport report)
{
    const TBrowserCommand browser = FindBrowserCommand();
    if (browser.isEmpty()) {
        if (report)
            report(NoBrowserReason());
        return;
    }
    StartWatched(browser.Program, BrowserArguments(browser, address, window), context, std::move(report));
}

bool TDesktopServicesLauncher::StartProgram(const QString& program, const QStringList& arguments)
{
    // A program that is not found gives an empty path and so false; true says only that the
    // process started, not how it ended.
    const QString path = QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

TDesktopLauncher& DesktopLauncher()
{
    // Asked on each call, so an override set after the static launcher was made still takes
    // effect.
    if (TDesktopLauncher* replaced = TDesktopLauncherOverride::Current())
        return *replaced;
    static TDesktopServicesLauncher desktop;
    return desktop;
}

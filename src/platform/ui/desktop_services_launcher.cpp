#include "platform/ui/desktop_services_launcher.h"

#include "system/browser_helpers.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

bool TDesktopServicesLauncher::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool TDesktopServicesLauncher::OpenInNewWindow(const QString& address)
{
    try {
        OpenInNewBrowser(address);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDesktopServicesLauncher::StartProgram(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

TDesktopLauncher& DesktopLauncher()
{
    if (TDesktopLauncher* replaced = TDesktopLauncherOverride::Current())
        return *replaced;
    static TDesktopServicesLauncher desktop;
    return desktop;
}

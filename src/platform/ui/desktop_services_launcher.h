#pragma once

#include "platform/desktop_launcher.h"

// The desktop's own launcher: QDesktopServices for files and mail, the browser program for
// web pages, programs from the PATH.
class TDesktopServicesLauncher : public TDesktopLauncher {
public:
    bool OpenUrl(const QUrl& url) override;
    void OpenInBrowser(const QString& address, TBrowserWindow window, QObject* context,
                       TLaunchReport report) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};

// The launcher windows use: a test's override, else the desktop's own.
TDesktopLauncher& DesktopLauncher();

#pragma once

#include "platform/desktop_launcher.h"

// The desktop's own launcher: QDesktopServices for addresses, the browser program for new
// windows, programs from the PATH.
class TDesktopServicesLauncher : public TDesktopLauncher {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenInNewWindow(const QString& address) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};

// The launcher windows use: a test's override, else the desktop's own.
TDesktopLauncher& DesktopLauncher();

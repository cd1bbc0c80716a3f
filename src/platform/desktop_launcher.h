#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// How the program hands addresses and mail to other programs of the desktop. Windows
// reach it through DesktopLauncher() (platform/ui); tests put a recording one in its place.
class TDesktopLauncher {
public:
    virtual ~TDesktopLauncher() = default;

    // The desktop's handler of the address (its default browser, file manager, ...).
    virtual bool OpenUrl(const QUrl& url) = 0;
    // A new window of the desktop's browser.
    virtual bool OpenInNewWindow(const QString& address) = 0;
    // A program found on the PATH, with an argument list (never through a shell).
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

// While one lives, DesktopLauncher() answers with `launcher`.
class TDesktopLauncherOverride {
public:
    explicit TDesktopLauncherOverride(TDesktopLauncher& launcher);
    ~TDesktopLauncherOverride();
    TDesktopLauncherOverride(const TDesktopLauncherOverride&) = delete;
    TDesktopLauncherOverride& operator=(const TDesktopLauncherOverride&) = delete;

    static TDesktopLauncher* Current();

private:
    TDesktopLauncher* m_previous;
};

enum class TLaunchResult {
    Opened,
    Unsafe, // refused: not an address a browser should be given
    Failed, // the desktop or the program did not take it
};

// Every address that leaves the program passes one filter: no scheme, or http, https,
// ftp, file, about; nothing starting with "-" (it would read as an option).
bool IsSafeAddress(const QString& address);

// The address (trimmed) to the desktop's handler; an existing local path goes as a file.
TLaunchResult OpenAddress(TDesktopLauncher& launcher, const QString& address);
// The address (trimmed) to a new window of the desktop's browser.
TLaunchResult OpenAddressInNewWindow(TDesktopLauncher& launcher, const QString& address);
// A new mail: the desktop's mail program (xdg-email), else a mailto address.
bool ComposeMail(TDesktopLauncher& launcher, const QString& to, const QString& subject);

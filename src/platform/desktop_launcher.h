#pragma once

#include "platform/browser_command.h"
#include "platform/program_watch.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;

// How the program hands addresses and mail to other programs of the desktop. Windows
// reach it through DesktopLauncher() (platform/ui); tests put a recording one in its place.
class TDesktopLauncher {
public:
    virtual ~TDesktopLauncher() = default;

    // The desktop's handler of the address (its file manager, mail program, ...).
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The browser FindBrowserCommand names, the one the welcome page and the import show.
    // `report` hears how the launch went, at once or a moment later, while `context` lives.
    virtual void OpenInBrowser(const QString& address, TBrowserWindow window, QObject* context,
                               TLaunchReport report) = 0;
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

// Every address that leaves the program, for a browser or the web panel, passes one
// filter: no scheme, or http, https, ftp, file, about; nothing starting with "-" (it would
// read as an option), no control characters.
bool IsSafeAddress(const QString& address);

// The URL the filter lets `address` (trimmed) become; an empty URL when it is refused.
// An existing local path becomes a file URL; what the text turns into is checked too.
QUrl OpenableUrl(const QString& address);

// Hands the address to the browser unless the filter refuses it: then false, and nothing
// is launched or reported. The default window gets the URL, a new window the trimmed text.
bool OpenAddress(TDesktopLauncher& launcher, const QString& address, TBrowserWindow window, QObject* context,
                 TLaunchReport report);
// A new mail: the desktop's mail program (xdg-email), else a mailto address.
bool ComposeMail(TDesktopLauncher& launcher, const QString& to, const QString& subject);

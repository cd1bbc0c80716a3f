#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// How the program hands addresses and programs to the desktop. While a
// TDesktopLaunchTestHook lives nothing is launched: every request is recorded instead.

struct TDesktopLaunch {
    enum Kind { DesktopUrl, NewBrowserWindow, InternalBrowser, Program };
    Kind kind = DesktopUrl;
    QString target;        // the address, or the program
    QStringList arguments; // of a program
};

// The desktop's handler of the address (its default browser, its mail program, ...).
// False when the desktop refused it.
bool LaunchDesktopUrl(const QUrl& url);
// A new window of the desktop's browser; false when there is no browser or it did not start.
bool LaunchNewBrowserWindow(const QString& address);
// Starts a program found on the PATH with an argument list (never through a shell);
// false when it is not there or does not start.
bool StartDesktopProgram(const QString& program, const QStringList& arguments);

class TDesktopLaunchTestHook {
public:
    TDesktopLaunchTestHook();
    ~TDesktopLaunchTestHook();
    TDesktopLaunchTestHook(const TDesktopLaunchTestHook&) = delete;
    TDesktopLaunchTestHook& operator=(const TDesktopLaunchTestHook&) = delete;

    // Records a launch made outside the functions above (the internal browser).
    static bool Record(const TDesktopLaunch& launch);
    static bool Active();

    QList<TDesktopLaunch> launches;
    // What a program start reports while hooked.
    bool programsStart = true;
};

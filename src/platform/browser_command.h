#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

// Finding the program that opens a web page in a new window of the desktop's browser.

// No browser could be found or started, or an address it should not be given.
class EBrowserError : public std::runtime_error {
public:
    explicit EBrowserError(const std::string& what) : std::runtime_error(what) {}
};

// A browser program and its arguments. An argument holding kAddressMark receives the
// address there; without one the address becomes the last argument.
struct TBrowserCommand {
    QString Program;
    QStringList Arguments;
    // Put before the arguments when a new window is asked for ("--new-window").
    QString NewWindowOption;

    bool isEmpty() const { return Program.isEmpty(); }
};

inline constexpr auto kAddressMark = "%s";

// A command set by the settings wins over the desktop's choice; empty clears it.
void SetBrowserCommandOverride(const QString& command);

// The browser to use: the override, else the BROWSER environment variable (the first
// program of its colon-separated list that exists), else the desktop's default browser
// (named by xdg-settings, xdg-mime or the mimeapps.list files; its desktop entry's Exec
// line). Empty when there is none.
TBrowserCommand FindBrowserCommand();

// A command line as the settings or BROWSER give it ("firefox --new-window %s").
TBrowserCommand ParseBrowserCommand(const QString& commandLine);
// The Exec value of a desktop entry: field codes %u %U %f %F mark the address, %% is a
// per cent sign, the other codes go. Browsers known to take it get "--new-window" as their
// new-window option.
TBrowserCommand CommandFromDesktopExec(const QString& exec);

enum class TBrowserWindow { Default, New };

// The arguments that open `address`: the address always stays one argument.
QStringList BrowserArguments(const TBrowserCommand& command, const QString& address,
                             TBrowserWindow window = TBrowserWindow::New);

// Why FindBrowserCommand found nothing, for a notice: the program the settings or the
// BROWSER variable name and that is missing, or that the desktop names no browser.
QString NoBrowserReason();

// Whether `address` may be handed to a browser: not blank, no control characters, not
// starting with "-" (it would read as an option), and either without a scheme or with one
// of http, https, ftp, file, about.
bool IsBrowsableAddress(const QString& address);

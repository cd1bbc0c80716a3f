#pragma once

#include "platform/browser_command.h"

#include <QString>

// The desktop's web browser, reached as a program of its own.

// Opens `address` in a new window of the browser. The address is handed over as one
// argument, never through a shell. Throws EBrowserError when no browser is found, the
// address is not one a browser should be given, or the program cannot be started.
void OpenInNewBrowser(const QString& address);

// The full path of the browser program; throws EBrowserError when there is none.
QString GetBrowserPath();

// What the browser program says of its version (first line of "--version"); empty when
// there is no browser or it does not answer within a few seconds.
QString GetBrowserVersion();
// The same for a browser already found (FindBrowserCommand), so the search runs once.
QString BrowserVersionOf(const TBrowserCommand& command);

// Another browser's information on its active window. There is no way to ask for it
// here, so the answer is always empty text.
QString RequestBrowserWindowInfo(const QString& service);

#pragma once

#include <QByteArray>
#include <QString>

// What every start prepares so that a browser can hand a page over: the configuration
// folder, the browser's context-menu key and the page script that the menu entry runs.

inline constexpr auto kMenuExtKey = "Software\\Microsoft\\Internet Explorer\\MenuExt";
// The menu text the browser shows; also the key's name under kMenuExtKey.
QString ContextMenuEntryName();

// The sixteen lines of the page script, each ended by CR LF, in the system code page.
// Both folders end with "/"; quotes in them are doubled, as the script's strings need.
QByteArray PageScriptText(const QString& configFolder, const QString& programFolder);

// Makes the configuration folder, writes the context-menu key when it is missing (an
// existing one is the user's, whatever it holds now) and rewrites "linkhoard.htm".
// Failures are ignored: the program starts all the same.
void InstallContextMenuHandOver(const QString& appDataFolder, const QString& programFile);

// The start-up step: the context-menu hand-over above, and the per-user handler of
// "linkhoard:" links when the program runs from a build tree with the launcher beside it
// (an installed program's package declares the handler itself).
void InstallBrowserHandOver(const QString& appDataFolder, const QString& programFile);

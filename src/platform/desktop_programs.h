#pragma once

#include <QString>
#include <QStringList>

// The desktop's own tools that the Service menu starts: its settings program and its
// terminal. Desktops name them differently; the running desktop's own comes first.

// Candidate programs, the one of `currentDesktop` (XDG_CURRENT_DESKTOP, entries separated
// by ':') first, then the others in a fixed order.
QStringList SettingsProgramCandidates(const QString& currentDesktop);
QStringList TerminalProgramCandidates(const QString& currentDesktop);

// The first candidate found on the PATH; empty when none is installed.
QString FirstProgramOnPath(const QStringList& candidates);

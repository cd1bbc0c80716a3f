#pragma once

#include <QString>

// Values of freedesktop desktop entries (autostart entries, the link handler's entry).

// A string value with the format's escapes (\\ \n \r \t, \s for a leading blank).
QString DesktopEntryString(const QString& text);
// The reverse of DesktopEntryString.
QString DesktopEntryStringValue(const QString& text);

// A program path as the first word of an Exec line, quoted when the desktop would split
// or expand it, with "%" doubled.
QString DesktopExecProgram(const QString& program);

#pragma once

#include <QByteArray>
#include <QString>

// The system code page: the 8-bit encoding that settings, language files, shortcut files
// and plain-text exports use. On current Linux systems it is the locale's codec (UTF-8);
// tests can switch it to a single-byte code page such as "windows-1251".

QByteArray ToSystemCodePage(const QString& text);
QString FromSystemCodePage(const QByteArray& bytes);
// The text as it survives a trip through the system code page (characters the code page
// cannot hold are lost or replaced, as an 8-bit program would see them).
QString ThroughSystemCodePage(const QString& text);

// The name of the code page in use ("UTF-8", "windows-1252", ...).
QByteArray SystemCodePageName();
// True when the code page holds one byte per character.
bool SystemCodePageIsSingleByte();

// Switches the code page for this process; an empty name restores the locale's codec.
// Returns false for an unknown name. Meant for tests and for a command-line override.
bool SetSystemCodePage(const QByteArray& name);

#pragma once

#include <QByteArray>
#include <QString>

// Internet shortcut files (".url"), one per bookmark, as the folder export and the bookmark
// list's "Save to file(s)" write them.

// A file or folder name made from a title: trimmed; cut to 128 characters plus "..." when
// longer; the characters " * / : < > ? \ | removed; "_" for what is then empty, "." or
// "..", so no name reaches outside its folder; cut further from its end until the name
// plus `extension` holds at most 255 bytes of UTF-8.
QString CleanShortcutName(const QString& title, const QString& extension = {});

// The file's text in the system code page, CR LF line ends.
QByteArray ShortcutFileText(const QString& url);

// Writes (or replaces) "<cleaned title>.url" in the folder, atomically. False when it
// cannot be written; the caller skips it.
bool WriteShortcutFile(const QString& folder, const QString& title, const QString& url);

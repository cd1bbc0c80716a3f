#pragma once

#include <QString>
#include <QStringList>

// The addresses the user typed into the browser's address box, newest first, kept as the
// values url1, url2, ... of the typed-addresses key of the current user's registry hive.

inline constexpr int kMaxTypedURLs = 25;

// The list after typing the address: it moves to the front (an earlier copy is dropped)
// and the list keeps at most kMaxTypedURLs entries. Blank addresses change nothing.
QStringList WithTypedURL(const QStringList& newestFirst, const QString& address);

// The url1, url2, ... values in number order (other values of the key are ignored).
QStringList ReadTypedURLs();
// Puts the address at the front of the stored list. Returns false when the hive cannot be
// written; the stored list is then unchanged.
bool RememberTypedURL(const QString& address);

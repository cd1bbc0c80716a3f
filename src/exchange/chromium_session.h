#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Chromium and Chrome keep the tabs of a running session in the profile's
// Sessions/Session_<time> files (older versions: "Current Session"): "SNSS", a version,
// then commands, each a 16-bit size, a one-byte kind and a pickled payload. The
// navigation entries of the tabs carry the addresses.

// The addresses of the navigation entries, each once, in the order first seen. Throws
// TImportError naming the file when it cannot be read or is no session file.
QStringList ReadChromiumSession(const QString& path);
// The same from the file's bytes. Throws TImportError when they are no session.
QStringList ChromiumSessionUrls(const QByteArray& data);

// The session file a running browser writes in that profile folder: the newest
// Sessions/Session_* file, else "Current Session"; empty when there is none.
QString ChromiumSessionFile(const QString& profileFolder);

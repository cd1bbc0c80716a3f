#pragma once

#include "exchange/session_tab.h"

#include <QByteArray>
#include <QString>

// Chromium and Chrome keep the tabs of a running session in the profile's
// Sessions/Session_<time> files (older versions: "Current Session"): "SNSS", a version,
// then commands, each a 16-bit size, a one-byte kind and a pickled payload. The
// navigation entries of the tabs carry the addresses and the pages' titles.

// The addresses of the navigation entries, each once, in the order first seen, each with the
// last title recorded for it. Throws TImportError naming the file when it cannot be read or
// is no session file.
TSessionTabs ReadChromiumSession(const QString& path);
// The same from the file's bytes. Throws TImportError when they are no session.
TSessionTabs ChromiumSessionTabs(const QByteArray& data);

// The session file a running browser writes in that profile folder: the newest
// Sessions/Session_* file, else "Current Session"; empty when there is none.
QString ChromiumSessionFile(const QString& profileFolder);

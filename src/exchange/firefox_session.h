#pragma once

#include "exchange/session_tab.h"

#include <QByteArray>
#include <QString>

// Firefox keeps the windows and tabs of a running session in its profile's
// sessionstore-backups/recovery.jsonlz4: "mozLz40\0", the text's length (32 bits, little
// endian) and the JSON text as one LZ4 block.

// The text of such a file's bytes. Throws TImportError when they are not one.
QByteArray DecompressMozLz4(const QByteArray& data);
// The bytes of such a file holding `text` (for tests and tools that write sessions).
QByteArray CompressMozLz4(const QByteArray& text);

// The address and title each open tab shows (its current history entry), window by window,
// tab by tab. Throws TImportError naming the file when it cannot be read or is no session.
TSessionTabs ReadFirefoxSession(const QString& path);
// The same from the session's JSON text. Throws TImportError when it is no session.
TSessionTabs FirefoxSessionTabs(const QByteArray& json);

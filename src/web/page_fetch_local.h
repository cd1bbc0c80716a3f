#pragma once

#include "web/page_fetch_result.h"

#include <QString>

// True when the address names no web protocol ("HTTP", "HTTPS" or "FTP" nowhere in it,
// any case) and is the path of an existing file: such an address is read from the disk.
bool IsLocalFileAddress(const QString& address);

// The fields a local file fills: its name as the title, its display name, type name and
// size text as the note lines, its size, and status 200. Throws std::runtime_error when
// the file cannot be looked at.
TPageFetchResult LocalFileResult(const QString& path);

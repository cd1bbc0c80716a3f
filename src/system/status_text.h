#pragma once

#include <QString>

// The status of a bookmark whose link check is still running.
inline constexpr int StatusChecking = 1971;

// The text of an HTTP status code, of StatusChecking (the language text [state]
// "Retrieve") or of a URL-download error code (negative 32-bit values); any other code
// gives "Unknown Response".
QString StatusText(int code);

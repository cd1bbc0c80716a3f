#pragma once

#include <QString>

// The status of a bookmark whose link check is still running.
inline constexpr int StatusChecking = 1971;

// The statuses of a link check that got no answer, by what failed.
inline constexpr int StatusTimedOut = -2;
inline constexpr int StatusRefused = -3;
inline constexpr int StatusReset = -4;
inline constexpr int StatusNameNotResolved = -5;
inline constexpr int StatusCertificate = -6;
inline constexpr int StatusHostNotAnswering = -7;  // not asked: the host's last checks timed out

// True for a status that says a check failed without an answer: one of the above or a
// URL-download error code (any negative code but -1, "never checked").
inline constexpr bool IsFailedStatus(int code) { return code < -1; }

// The text of an HTTP status code, of StatusChecking (the language text [state]
// "Retrieve"), of a failed check or of a URL-download error code (negative 32-bit
// values); any other code gives "Unknown Response". The statuses a list shows most come
// from the language file.
QString StatusText(int code);

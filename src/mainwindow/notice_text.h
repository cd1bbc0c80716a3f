#pragma once

#include <QString>

// The rules a balloon notice applies to what its callers pass.

inline constexpr int NoticeTitleLimit = 63;
inline constexpr int NoticeTextLimit = 255;

// A title that does not begin with the program title gets "TW Linkhoard - " in front;
// the result is cut to the balloon's 63 characters.
QString NoticeTitle(const QString& title);
// A text of 256 characters or more becomes its first 250 characters and " ...".
QString NoticeText(const QString& text);

// The notice for an address the open filter refuses.
QString RefusedAddressText(const QString& address);
// The notice for a browser launch that failed, naming the reason.
QString LaunchFailedText(const QString& address, const QString& failure);

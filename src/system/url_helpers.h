#pragma once

#include <QString>

// Host names and address resolution, on QUrl.

// The host part of an address as written in it; empty when the address has none (no
// scheme, "mailto:", a local path) or cannot be parsed.
QString GetUrlHost(const QString& address);

// GetUrlHost without the characters a file name cannot hold: ' " / \ ? : * < > |
QString HostFileName(const QString& address);

// An address holding "http://" or "https://" (any case) comes back unchanged; any other is
// resolved against `base`. Empty when the base is not an absolute address or the result
// is longer than kMaxResolvedUrlLength.
QString ResolveUrl(const QString& address, const QString& base);

inline constexpr int kMaxResolvedUrlLength = 2055;

// A short name of a page for a window title (a script's alert names its page): the host
// of an address that has one, else the address cut to `maxLength` characters with "...".
QString ShortPageName(const QString& address, int maxLength = 60);

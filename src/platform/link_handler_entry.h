#pragma once

#include <QString>

// The per-user desktop entry that makes the launcher the handler of "linkhoard:" links, so
// that any browser can hand a page over ("linkhoard:add?url=...&title=...").

// The scheme of the links the desktop passes to the launcher.
inline constexpr auto kHandOverScheme = "linkhoard";
inline constexpr auto kLinkHandlerEntryName = "tw-linkhoard-handler.desktop";

// $XDG_DATA_HOME/applications/tw-linkhoard-handler.desktop
QString LinkHandlerEntryPath();

// The entry's Exec value: the launcher, quoted as the desktop asks, with "--from-link %u".
QString LinkHandlerExec(const QString& launcher);

// Writes the entry when it is missing or runs another launcher than `launcher`, then names
// it the handler of the scheme in the user's mimeapps.list through xdg-mime (without a
// shell; nothing when xdg-mime is missing). An entry that already runs this launcher is
// left as the user may have changed it. True when the entry was written. Failures are
// ignored: links are a convenience.
bool InstallLinkHandler(const QString& launcher);

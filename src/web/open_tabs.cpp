/*
 * Collects the open tabs of the browser profiles found, choosing the session file and its reader
 * by browser kind. A profile without a session file is passed over silently, while one whose file
 * fails to read is named in Skipped.
 */
#include "web/open_tabs.h"

#include "exchange/browser_sources.h"
#include "exchange/chromium_session.h"
#include "exchange/firefox_session.h"
#include "exchange/import_error.h"

#include <QFileInfo>

namespace {

QString sessionFileOf(const TBrowserProfile& profile)
{
    if (profile.Kind == TBrowserKind::Firefox) {
        const QString recovery = profile.Folder + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
        // An empty path tells ReadOpenTabs that there is nothing to read.
        return QFileInfo::exists(recovery) ? recovery : QString();
    }
    return ChromiumSessionFile(profile.Folder);
}

} // namespace

TOpenTabs ReadOpenTabs()
{
    TOpenTabs tabs;
    for (const TBrowserProfile& profile : FindBrowserProfiles()) {
        const QString session = sessionFileOf(profile);
        if (session.isEmpty())
            continue;
        try {
            // The whole session is read before a link is appended, so a TImportError from the
            // reader leaves no partial list behind.
            const TSessionTabs open = profile.Kind == TBrowserKind::Firefox ? ReadFirefoxSession(session)
                                                                            : ReadChromiumSession(session);
            for (const TSessionTab& tab : open) {
                if (IsOfferableAddress(tab.Url))
                    tabs.Links.append({tab.Url.trimmed(), profile.Title, TLinkOrigin::Outside, tab.Title.trimmed()});
            }
        } catch (const TImportError&) {
            tabs.Skipped.append(profile.Title);
        }
    }
    return tabs;
}

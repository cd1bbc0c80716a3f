#include "web/open_tabs.h"

#include "exchange/browser_sources.h"
#include "exchange/chromium_session.h"
#include "exchange/firefox_session.h"
#include "exchange/import_error.h"

#include <QFileInfo>

namespace {

QString sessionFileOf(const TBrowserSource& source)
{
    const QString profile = QFileInfo(source.Path).absolutePath();
    if (source.Kind == TBrowserKind::Firefox) {
        const QString recovery = profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
        return QFileInfo::exists(recovery) ? recovery : QString();
    }
    return ChromiumSessionFile(profile);
}

} // namespace

TOpenTabs ReadOpenTabs()
{
    TOpenTabs tabs;
    for (const TBrowserSource& source : FindBrowserSources()) {
        const QString session = sessionFileOf(source);
        if (session.isEmpty())
            continue;
        try {
            const QStringList urls = source.Kind == TBrowserKind::Firefox ? ReadFirefoxSession(session)
                                                                          : ReadChromiumSession(session);
            AppendCollectedLinks(tabs.Links, urls, source.Title);
        } catch (const TImportError&) {
            tabs.Skipped.append(source.Title);
        }
    }
    return tabs;
}

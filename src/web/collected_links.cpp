#include "web/collected_links.h"

#include "platform/desktop_launcher.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"

#include <QUrl>

bool IsOfferableAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !IsSafeAddress(trimmed))
        return false;
    return QUrl(trimmed).scheme().compare(QLatin1StringView("about"), Qt::CaseInsensitive) != 0;
}

void AppendCollectedLinks(QList<TCollectedLink>& list, const QStringList& addresses, const QString& source,
                          TLinkOrigin origin)
{
    for (const QString& address : addresses) {
        if (IsOfferableAddress(address))
            list.append({address.trimmed(), source, origin});
    }
}

int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QStringList& addresses, TDateTime now)
{
    for (const QString& address : addresses) {
        TMyBookmarkItem& item = AddNewBookmark(collection, categoryID, now);
        item.Title = address;
        item.URL = address;
        item.Browser = QStringLiteral("0");
        item.HotSite = false;
    }
    return int(addresses.size());
}

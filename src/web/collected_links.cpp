#include "web/collected_links.h"

#include "platform/desktop_launcher.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"
#include "system/url_finders.h"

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
            list.append({address.trimmed(), source, origin, QString()});
    }
}

QList<TCollectedLink> CollectedLinksInText(const QString& text, const QString& source)
{
    QStringList found;
    FindUrlsInText(text, found);
    QList<TCollectedLink> links;
    links.reserve(found.size());
    AppendCollectedLinks(links, found, source);
    return links;
}

int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QList<TCollectedLink>& links,
                          TDateTime now)
{
    for (const TCollectedLink& link : links) {
        TMyBookmarkItem& item = AddNewBookmark(collection, categoryID, now);
        item.Title = link.Title.isEmpty() ? link.Url : link.Title;
        item.URL = link.Url;
        item.Browser = QStringLiteral("0");
        item.HotSite = false;
    }
    return int(links.size());
}

int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QStringList& addresses, TDateTime now)
{
    QList<TCollectedLink> links;
    links.reserve(addresses.size());
    for (const QString& address : addresses)
        links.append({address, QString(), TLinkOrigin::Outside, QString()});
    return AddCollectedBookmarks(collection, categoryID, links, now);
}

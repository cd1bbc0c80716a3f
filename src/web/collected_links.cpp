#include "web/collected_links.h"

#include "platform/desktop_launcher.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"
#include "store/record_change.h"
#include "system/url_finders.h"

#include <string_view>

namespace {

// Whether a URL made of the text has the scheme "about". A URL's scheme is the ASCII text
// before the first colon, so that is a text that begins with "about:" in any case; asked
// without parsing a URL, which was most of the time of a long clipboard text.
bool IsBrowserPage(QStringView address)
{
    constexpr std::u16string_view kAbout = u"about:";
    if (address.size() < qsizetype(kAbout.size()))
        return false;
    for (size_t i = 0; i < kAbout.size(); ++i) {
        const char16_t c = address[qsizetype(i)].unicode();
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c) != kAbout[i])
            return false;
    }
    return true;
}

} // namespace

bool IsOfferableAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && IsSafeAddress(trimmed) && !IsBrowserPage(trimmed);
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
                          TDateTime now, const QString& caption)
{
    TRecordChange change(caption);
    for (const TCollectedLink& link : links) {
        TMyBookmarkItem& item = AddNewBookmark(change, collection, categoryID, now);
        item.Title = link.Title.isEmpty() ? link.Url : link.Title;
        item.URL = link.Url;
        item.Browser = QStringLiteral("0");
        item.HotSite = false;
    }
    collection.History().Apply(std::move(change), now);
    return int(links.size());
}

int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QStringList& addresses, TDateTime now,
                          const QString& caption)
{
    QList<TCollectedLink> links;
    links.reserve(addresses.size());
    for (const QString& address : addresses)
        links.append({address, QString(), TLinkOrigin::Outside, QString()});
    return AddCollectedBookmarks(collection, categoryID, links, now, caption);
}

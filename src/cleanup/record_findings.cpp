/*
 * Sorts the records of a collection into cleanup findings without changing them. Each Find
 * function passes over the collection in index order and answers with IDs or small structs, so its
 * result holds no references to records. Bookmarks and categories share one list and are told
 * apart by RootType, which is 0 for a category; records marked Deleted are left out of the
 * results. The findings on moved and dead pages rest wholly on the SiteStatus stored by an earlier
 * check, so nothing here goes to the network.
 */
#include "cleanup/record_findings.h"

#include "store/my_bookmark.h"
#include "system/status_text.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

bool IsLiveBookmark(const TMyBookmarkItem& item)
{
    return item.RootType != 0 && !item.Deleted;
}

// The download error codes older files carry, by what they mean.
std::optional<TDeadCause> CauseOfDownloadError(quint32 code)
{
    switch (code) {
    case 0x800C0005u: return TDeadCause::NameNotResolved; // server or proxy not found
    case 0x800C0006u: return TDeadCause::NotFound;        // object not found
    case 0x800C000Bu: return TDeadCause::TimedOut;
    case 0x800C000Eu: return TDeadCause::Certificate;     // a security problem
    default: return std::nullopt;
    }
}

// Single codes are settled before the ranges, so 404 gives NotFound while 418 falls through to
// ClientError and 503 to ServerError. An empty result means the status is no reason to call the
// bookmark dead.
std::optional<TDeadCause> CauseOf(qint32 status)
{
    switch (status) {
    case 404:
    case 410: return TDeadCause::NotFound;
    // These must leave before the 4xx range below, which would otherwise report them as
    // ClientError.
    case 401:
    case 403:
    case 407:
    case 429: return std::nullopt;
    case StatusRefused: return TDeadCause::Refused;
    case StatusNameNotResolved: return TDeadCause::NameNotResolved;
    case StatusTimedOut:
    case StatusHostNotAnswering: return TDeadCause::TimedOut;
    case StatusCertificate: return TDeadCause::Certificate;
    case StatusReset: return TDeadCause::Reset;
    default: break;
    }
    if (status >= 500 && status <= 599)
        return TDeadCause::ServerError;
    if (status >= 400 && status <= 499)
        return TDeadCause::ClientError;
    // The cast brings back the unsigned form the download codes are written in: 0x800C0005 is
    // stored in a qint32 as -2146697211. A failure code not in that table still counts as dead,
    // with the cause Other.
    if (IsFailedStatus(status))
        return CauseOfDownloadError(quint32(status)).value_or(TDeadCause::Other);
    return std::nullopt;
}

} // namespace

QList<qint32> FindNamelessBookmarks(const TMyBookmark& collection)
{
    QList<qint32> ids;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (!IsLiveBookmark(item))
            continue;
        // Both sides are trimmed, so spaces around a title or an address don't hide that they are
        // equal. The comparison is otherwise exact, letter case included.
        const QString title = item.Title.trimmed();
        if (title.isEmpty() || title == item.URL.trimmed())
            ids.append(item.ID);
    }
    return ids;
}

QList<qint32> FindEmptyCategories(const TMyBookmark& collection)
{
    // Only categories that are not Deleted go in, so a walk upwards ends at the first parent that
    // is Deleted, unknown or the top level.
    QHash<qint32, qint32> parentOf;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (item.RootType == 0 && !item.Deleted)
            parentOf.insert(item.ID, item.RootID);
    }
    // Each bookmark marks its category and the ones above as holding something; a walk
    // stops at a category marked before, so the whole pass is linear and ends on loops.
    QSet<qint32> holding;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (!IsLiveBookmark(item))
            continue;
        // With category 7 inside 3, the first bookmark in 7 marks 7 and then 3; a second one in 7
        // stops at once, since whatever lies above a marked category was marked by the same walk.
        qint32 id = item.RootID;
        while (parentOf.contains(id) && !holding.contains(id)) {
            holding.insert(id);
            id = parentOf.value(id);
        }
    }
    QList<qint32> empty;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (item.RootType == 0 && !item.Deleted && !holding.contains(item.ID))
            empty.append(item.ID);
    }
    return empty;
}

QList<TMovedBookmark> FindMovedBookmarks(const TMyBookmark& collection)
{
    QList<TMovedBookmark> moved;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        const qint32 status = item.SiteStatus;
        if (!IsLiveBookmark(item))
            continue;
        // Other 3xx codes, such as 304, are not listed as moved.
        if (status == 301 || status == 308)
            moved.append({item.ID, status, true});
        else if (status == 302 || status == 303 || status == 307)
            moved.append({item.ID, status, false});
    }
    return moved;
}

QString DeadCauseName(TDeadCause cause)
{
    // There is no default label, so a compiler can warn when a new cause is left without a name
    // here.
    switch (cause) {
    case TDeadCause::NotFound: return QStringLiteral("not-found");
    case TDeadCause::ServerError: return QStringLiteral("server-error");
    case TDeadCause::ClientError: return QStringLiteral("client-error");
    case TDeadCause::Refused: return QStringLiteral("refused");
    case TDeadCause::NameNotResolved: return QStringLiteral("name-not-resolved");
    case TDeadCause::TimedOut: return QStringLiteral("timed-out");
    case TDeadCause::Certificate: return QStringLiteral("certificate");
    case TDeadCause::Reset: return QStringLiteral("reset");
    case TDeadCause::Other: break;
    }
    return QStringLiteral("other");
}

QList<TDeadBookmark> FindDeadBookmarks(const TMyBookmark& collection)
{
    QList<TDeadBookmark> dead;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (!IsLiveBookmark(item))
            continue;
        // CauseOf decides both whether the bookmark is listed and under which cause.
        if (const std::optional<TDeadCause> cause = CauseOf(item.SiteStatus))
            dead.append({item.ID, item.SiteStatus, *cause});
    }
    return dead;
}

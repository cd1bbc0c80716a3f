#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class TMyBookmark;

// Bookmarks (not Deleted) whose title is blank or only their address, in collection order.
QList<qint32> FindNamelessBookmarks(const TMyBookmark& collection);

// Categories whose whole subtree holds no bookmark (Deleted records count for nothing), in
// collection order; a category below an empty one is listed too. Loop-safe.
QList<qint32> FindEmptyCategories(const TMyBookmark& collection);

// A bookmark whose last check answered with a redirect. The record keeps only the status,
// not where the redirect pointed.
struct TMovedBookmark {
    qint32 ID = -1;
    qint32 Status = 0;
    bool Permanent = false; // 301 or 308; 302, 303 and 307 are temporary
};
QList<TMovedBookmark> FindMovedBookmarks(const TMyBookmark& collection);

// Why the last check of a bookmark failed, as far as its stored status tells.
enum class TDeadCause {
    NotFound,        // 404, 410
    ServerError,     // 5xx
    ClientError,     // another 4xx but 401, 403, 407 and 429 (a login or a rate limit)
    Refused,
    NameNotResolved,
    TimedOut,        // also a host skipped because its last checks timed out
    Certificate,
    Reset,
    Other,           // another failure code (older files' download errors)
};
// Its name in the command line's output ("not-found", ...).
QString DeadCauseName(TDeadCause cause);

struct TDeadBookmark {
    qint32 ID = -1;
    qint32 Status = 0;
    TDeadCause Cause = TDeadCause::Other;
};
// Bookmarks whose last check failed, in collection order (group them by Cause).
QList<TDeadBookmark> FindDeadBookmarks(const TMyBookmark& collection);

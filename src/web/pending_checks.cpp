/*
 * Swaps a bookmark's status for StatusChecking while its link is checked, and puts the old one
 * back when no result comes. Begin notes the old status in m_earlier, and Finish or Restore takes
 * it out. Finish does not touch the record, so its caller has to set the new status. TSaveScope
 * reverses the swap for its lifetime without changing m_earlier.
 */
#include "web/pending_checks.h"

#include "store/my_bookmark.h"
#include "system/status_text.h"

namespace {

TMyBookmarkItem* RecordOf(TMyBookmark& collection, qint32 id)
{
    const int position = collection.IndexOfID(id);
    return position < 0 ? nullptr : &collection.Items(position);
}

} // namespace

QList<qint32> TPendingChecks::Begin(TMyBookmark& collection, const QList<qint32>& ids)
{
    QList<qint32> taken;
    taken.reserve(ids.size());
    for (qint32 id : ids) {
        TMyBookmarkItem* record = RecordOf(collection, id);
        // An ID listed twice is caught by the second test; otherwise StatusChecking would be
        // stored as its earlier status.
        if (!record || m_earlier.contains(id))
            continue;
        m_earlier.insert(id, record->SiteStatus);
        record->SiteStatus = StatusChecking;
        taken.append(id);
    }
    return taken;
}

bool TPendingChecks::Finish(qint32 id)
{
    return m_earlier.remove(id) > 0;
}

bool TPendingChecks::Finish(qint32 id, qint32& earlier)
{
    const auto found = m_earlier.constFind(id);
    if (found == m_earlier.constEnd())
        return false;
    // Read before the erase, which invalidates the iterator.
    earlier = found.value();
    m_earlier.erase(found);
    return true;
}

void TPendingChecks::Restore(TMyBookmark& collection, qint32 id)
{
    const auto found = m_earlier.constFind(id);
    if (found == m_earlier.constEnd())
        return;
    TMyBookmarkItem* record = RecordOf(collection, id);
    // A status the user set meanwhile stays.
    if (record && record->SiteStatus == StatusChecking)
        record->SiteStatus = found.value();
    m_earlier.erase(found);
}

void TPendingChecks::RestoreAll(TMyBookmark& collection)
{
    // A copy of the keys, because Restore erases from the hash.
    const QList<qint32> ids = m_earlier.keys();
    for (qint32 id : ids)
        Restore(collection, id);
}

TPendingChecks::TSaveScope::TSaveScope(const TPendingChecks& pending, TMyBookmark* collection)
    : m_collection(collection)
{
    if (!m_collection)
        return;
    for (auto it = pending.m_earlier.constBegin(); it != pending.m_earlier.constEnd(); ++it) {
        TMyBookmarkItem* record = RecordOf(*m_collection, it.key());
        if (record && record->SiteStatus == StatusChecking) {
            record->SiteStatus = it.value();
            m_swapped.append(it.key());
        }
    }
}

TPendingChecks::TSaveScope::~TSaveScope()
{
    if (!m_collection)
        return;
    // Looked up again by ID, so a record removed in the meantime is skipped.
    for (qint32 id : m_swapped) {
        if (TMyBookmarkItem* record = RecordOf(*m_collection, id))
            record->SiteStatus = StatusChecking;
    }
}

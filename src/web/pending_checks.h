#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

class TMyBookmark;

// The bookmarks whose link check has begun and has no result yet, each with the status it
// had before. Their records show StatusChecking meanwhile; that value describes the running
// program, never the page, so it must not reach a file: a save writes the earlier status,
// and a check that ends without a result gives it back.
class TPendingChecks {
public:
    // Marks the records of these bookmarks as being checked. Returns the IDs that were
    // taken: a bookmark without a record, or one already pending, is left out (it is not
    // checked twice at once).
    QList<qint32> Begin(TMyBookmark& collection, const QList<qint32>& ids);
    bool Contains(qint32 id) const { return m_earlier.contains(id); }
    int Count() const { return int(m_earlier.size()); }
    // The check ended: forgets it. False when it was not pending (a late or stray result).
    bool Finish(qint32 id);
    // The same, giving the status the record had before the check.
    bool Finish(qint32 id, qint32& earlier);
    // The check ended without a result: its record gets the earlier status back.
    void Restore(TMyBookmark& collection, qint32 id);
    void RestoreAll(TMyBookmark& collection);
    // The records are gone (another collection): forgets every check.
    void Clear() { m_earlier.clear(); }

    // While one lives, pending records hold their earlier status: a save in its lifetime
    // writes that. Records still showing StatusChecking at the end get it back.
    class TSaveScope {
    public:
        TSaveScope(const TPendingChecks& pending, TMyBookmark* collection);
        ~TSaveScope();
        TSaveScope(const TSaveScope&) = delete;
        TSaveScope& operator=(const TSaveScope&) = delete;

    private:
        TMyBookmark* m_collection;
        QList<qint32> m_swapped;
    };

private:
    QHash<qint32, qint32> m_earlier; // ID -> status before the check
};

#pragma once

#include "store/my_bookmark_item.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <vector>

class TMyBookmark;

// One change of a collection as the user sees it ("Delete 3 bookmarks", "Import"): edits of
// records, new records and deleted ones. It is described here and carried out by
// TChangeHistory::Apply, which keeps what undoes it. A move is an edit of RootID (and of
// RootType when a record changes kind).
//
// Records are named by reference to the record in the collection; describe a change and
// apply it before the collection changes in any other way.
class TRecordChange {
public:
    explicit TRecordChange(QString caption = {});

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    // A copy of the record to change: what the copy holds when the change is applied, the
    // record takes. The reference stays valid while this change lives. Editing a record
    // twice gives two edits, applied in turn.
    TMyBookmarkItem& Edit(const TMyBookmarkItem& record);
    // A new record, added at the end of the collection in the order of the calls; fill it
    // in (its ID from NewID). The reference stays valid while this change lives.
    TMyBookmarkItem& Add();
    TMyBookmarkItem& Add(const TMyBookmarkItem& record);
    // Removes the record. A record named twice goes once; edits of it are dropped.
    void Delete(const TMyBookmarkItem& record);
    // Removes the category with that ID, every category below it and every bookmark in
    // them (loop-safe). Nothing happens when no category has the ID.
    void DeleteCategory(const TMyBookmark& collection, qint32 categoryID);

    // A free ID for a record added by this change: above every ID of the collection, every
    // ID handed out before and every ID of a record given to Add.
    qint32 NewID(const TMyBookmark& collection);

    bool IsEmpty() const { return m_edits.empty() && m_adds.empty() && m_deletes.empty(); }
    int EditCount() const { return int(m_edits.size()); }
    int AddCount() const { return int(m_adds.size()); }
    int DeleteCount() const { return int(m_deletes.size()); }

    // A record whose edit changes more than visits and check results gets Modified = the
    // time of the change, unless the edit sets Modified itself. Off for a change that
    // brings records as they were elsewhere (a merge).
    bool StampModified = true;
    // Applying sets the collection's Changed. Off for what the user did not do and the
    // program keeps without asking to save (the link checker's results); undo and redo of
    // it still set Changed.
    bool MarksChanged = true;
    // Changes of field edits only that carry the same non-zero key, one right after the
    // other, are undone as one step (the results of one run of the link checker).
    quint64 MergeKey = 0;

private:
    friend class TChangeHistory;
    friend struct TChangeStep;

    struct TEdit {
        const TMyBookmarkItem* Record;
        TMyBookmarkItem After;
    };

    QString m_caption;
    std::deque<TEdit> m_edits;
    std::deque<TMyBookmarkItem> m_adds;
    std::vector<const TMyBookmarkItem*> m_deletes;
    qint32 m_largestID = 0;
};

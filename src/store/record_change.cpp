/*
 * Collects edits, additions and deletions as a description and changes no record of the collection
 * itself. Edits and additions sit in deques because growth at the end leaves references to earlier
 * elements valid, which the references handed out here rely on.
 */
#include "store/record_change.h"

#include "store/my_bookmark.h"

#include <QSet>

#include <algorithm>
#include <utility>

TRecordChange::TRecordChange(QString caption)
    : m_caption(std::move(caption))
{
}

TMyBookmarkItem& TRecordChange::Edit(const TMyBookmarkItem& record)
{
    m_edits.push_back({&record, record});
    return m_edits.back().After;
}

TMyBookmarkItem& TRecordChange::Add()
{
    return m_adds.emplace_back();
}

TMyBookmarkItem& TRecordChange::Add(const TMyBookmarkItem& record)
{
    m_largestID = std::max(m_largestID, qint32(record.ID));
    return m_adds.emplace_back(record);
}

void TRecordChange::Delete(const TMyBookmarkItem& record)
{
    m_deletes.push_back(&record);
}

void TRecordChange::DeleteCategory(const TMyBookmark& collection, qint32 categoryID)
{
    const QList<qint32> ids = collection.SubtreeCategoryIDs(categoryID);
    if (ids.isEmpty())
        return;
    const QSet<qint32> categories(ids.begin(), ids.end());
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        const bool isCategory = item.RootType == 0;
        // A category is matched by its own ID, a bookmark by its parent's, so a bookmark that
        // shares a number with a category is not taken by mistake.
        if ((isCategory && categories.contains(item.ID)) || (!isCategory && categories.contains(item.RootID)))
            Delete(item);
    }
}

qint32 TRecordChange::NewID(const TMyBookmark& collection)
{
    // The collection does not know the IDs handed out for records still waiting here; m_largestID
    // does, so a second call gets past the first one's ID.
    const qint32 id = std::max(collection.NextID(), TMyBookmark::IDAfter(m_largestID));
    m_largestID = id;
    return id;
}

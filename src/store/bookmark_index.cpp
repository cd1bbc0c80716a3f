/*
 * Answers lookups by ID and by parent from hash tables that Insert and Remove keep in step; the
 * records are pointed to, not owned. Both pick the tables by the record's RootType at the time of
 * the call. The largest ID is cached: Remove may only mark it unknown, and MaxID then finds it
 * again.
 */
#include "store/bookmark_index.h"

#include "store/my_bookmark_item.h"

#include <limits>

namespace {

// Several records can share a key, so the entry is matched by its pointer.
void EraseItem(TBookmarkIndex::TItemsByKey& map, qint32 key, TMyBookmarkItem* item)
{
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second == item) {
            map.erase(it);
            return;
        }
    }
}

// An entry that reaches zero is erased, since IsCategoryID takes the mere presence of a key as a
// yes.
void Decrement(std::unordered_map<qint32, int>& counts, qint32 key)
{
    const auto it = counts.find(key);
    if (it != counts.end() && --it->second <= 0)
        counts.erase(it);
}

} // namespace

void TBookmarkIndex::Insert(TMyBookmarkItem* item)
{
    const qint32 id = item->ID;
    m_byId.emplace(id, item);
    // While unknown, m_maxId still bounds every ID left, so an ID at or above it is the
    // largest again (the common case of a record re-inserted after a key change).
    if (m_byId.size() == 1 || id >= m_maxId) {
        // At size 1 the new record stands alone, so its ID is the largest even below the old
        // value: remove 9, the only record, insert 4, and the maximum is 4.
        m_maxId = id;
        m_maxKnown = true;
    }
    if (item->RootType == 0) {
        ++m_categories;
        ++m_categoryIds[id];
        m_categoriesByParent.emplace(item->RootID, item);
    } else {
        ++m_bookmarksByRoot[item->RootID];
    }
}

void TBookmarkIndex::Remove(TMyBookmarkItem* item)
{
    const qint32 id = item->ID;
    EraseItem(m_byId, id, item);
    // With IDs 5, 9, 9, removing one 9 keeps the maximum; removing the other makes it unknown.
    if (m_maxKnown && id == m_maxId && m_byId.count(id) == 0)
        m_maxKnown = false;
    if (item->RootType == 0) {
        --m_categories;
        Decrement(m_categoryIds, id);
        EraseItem(m_categoriesByParent, item->RootID, item);
    } else {
        Decrement(m_bookmarksByRoot, item->RootID);
    }
}

void TBookmarkIndex::Clear()
{
    m_byId.clear();
    m_categoriesByParent.clear();
    m_categoryIds.clear();
    m_bookmarksByRoot.clear();
    m_categories = 0;
    // The old m_maxId does no harm: MaxID tests for an empty index first, and the next Insert
    // overwrites it.
    m_maxKnown = true;
}

void TBookmarkIndex::Reserve(int count)
{
    m_byId.reserve(size_t(count));
}

int TBookmarkIndex::LastIndexOf(qint32 id) const
{
    int result = -1;
    auto [first, last] = m_byId.equal_range(id);
    // Records with equal IDs come in no useful order here, so the highest position is searched
    // for.
    for (auto it = first; it != last; ++it)
        result = std::max(result, it->second->m_link.index);
    return result;
}

qint32 TBookmarkIndex::MaxID() const
{
    if (m_byId.empty())
        return std::numeric_limits<qint32>::min();
    // A full pass, put off until someone asks, so a run of removals costs one pass. It writes the
    // cache although the method is const.
    if (!m_maxKnown) {
        m_maxId = std::numeric_limits<qint32>::min();
        for (const auto& entry : m_byId)
            m_maxId = std::max(m_maxId, entry.first);
        m_maxKnown = true;
    }
    return m_maxId;
}

int TBookmarkIndex::BookmarksIn(qint32 categoryID) const
{
    const auto it = m_bookmarksByRoot.find(categoryID);
    return it == m_bookmarksByRoot.end() ? 0 : it->second;
}

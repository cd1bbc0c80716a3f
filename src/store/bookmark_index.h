#pragma once

#include <QtGlobal>

#include <unordered_map>

class TMyBookmarkItem;

// The lookup tables of a collection over the key fields (ID, RootType, RootID) of its
// records. A record is inserted with its current key values and must be removed with the
// same values, so a change of a key is remove, change, insert.
class TBookmarkIndex {
public:
    void Insert(TMyBookmarkItem* item);
    void Remove(TMyBookmarkItem* item);
    void Clear();
    void Reserve(int count);

    // Position of the last record with the ID, or -1.
    int LastIndexOf(qint32 id) const;
    qint32 MaxID() const; // of an empty index: the smallest qint32
    int CategoryCount() const { return m_categories; }
    bool IsCategoryID(qint32 id) const { return m_categoryIds.count(id) != 0; }
    int BookmarksIn(qint32 categoryID) const;

    using TItemsByKey = std::unordered_multimap<qint32, TMyBookmarkItem*>;
    // Categories by their RootID.
    const TItemsByKey& CategoriesByParent() const { return m_categoriesByParent; }

private:
    TItemsByKey m_byId;
    TItemsByKey m_categoriesByParent;
    std::unordered_map<qint32, int> m_categoryIds;   // ID -> categories with it
    std::unordered_map<qint32, int> m_bookmarksByRoot; // RootID -> bookmarks in it
    int m_categories = 0;
    mutable qint32 m_maxId = 0;
    mutable bool m_maxKnown = true;
};

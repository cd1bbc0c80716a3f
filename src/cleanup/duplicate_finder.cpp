#include "cleanup/duplicate_finder.h"

#include "cleanup/address_key.h"
#include "store/my_bookmark.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <vector>

namespace {

// Created 0 is "no date": such a copy is never preferred over a dated one.
bool OlderThan(const TMyBookmarkItem& a, const TMyBookmarkItem& b)
{
    if (a.Created == 0)
        return false;
    return b.Created == 0 || a.Created < b.Created;
}

// Groups the given positions by a key, keeping the groups of two or more, in the order of
// their first member. keyOf gives each position's key.
std::vector<std::vector<int>> GroupBy(const std::vector<int>& positions, const std::function<QString(int)>& keyOf)
{
    QHash<QString, int> groupOfKey;
    groupOfKey.reserve(qsizetype(positions.size()));
    std::vector<int> groupOf(positions.size());
    std::vector<int> sizes;
    for (size_t i = 0; i < positions.size(); ++i) {
        // One lookup: a new key's slot holds 0, a known key's its group plus one.
        int& slot = groupOfKey[keyOf(positions[i])];
        if (slot == 0) {
            sizes.push_back(0);
            slot = int(sizes.size());
        }
        groupOf[i] = slot - 1;
        ++sizes[size_t(slot - 1)];
    }
    // Only groups of two or more get a list; the map from key group to list is built in
    // the order of first members, which is also the order of the keys' first appearance.
    std::vector<int> listOf(sizes.size(), -1);
    std::vector<std::vector<int>> lists;
    for (size_t i = 0; i < positions.size(); ++i) {
        const size_t group = size_t(groupOf[i]);
        if (sizes[group] < 2)
            continue;
        if (listOf[group] < 0) {
            listOf[group] = int(lists.size());
            lists.emplace_back().reserve(size_t(sizes[group]));
        }
        lists[size_t(listOf[group])].push_back(positions[i]);
    }
    return lists;
}

TDuplicateGroup BookmarkGroup(const TMyBookmark& collection, const std::vector<int>& positions)
{
    TDuplicateGroup group;
    group.IDs.reserve(qsizetype(positions.size()));
    const TMyBookmarkItem* kept = nullptr;
    for (const int position : positions) {
        const TMyBookmarkItem& item = collection.Items(position);
        group.IDs.append(item.ID);
        if (!kept || OlderThan(item, *kept))
            kept = &item;
    }
    group.KeptID = kept->ID;
    return group;
}

bool AllOneAddress(const TMyBookmark& collection, const std::vector<int>& positions)
{
    const QString& first = collection.Items(positions.front()).URL;
    for (const int position : positions) {
        if (collection.Items(position).URL != first)
            return false;
    }
    return true;
}

} // namespace

TDuplicateBookmarks FindDuplicateBookmarks(const TMyBookmark& collection)
{
    std::vector<int> bookmarks;
    bookmarks.reserve(size_t(collection.Count()));
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (item.RootType != 0 && !item.Deleted && !item.URL.trimmed().isEmpty())
            bookmarks.push_back(i);
    }
    TDuplicateBookmarks found;
    const std::function<QString(int)> storedAddress = [&](int i) { return collection.Items(i).URL; };
    for (const std::vector<int>& positions : GroupBy(bookmarks, storedAddress))
        found.Exact.append(BookmarkGroup(collection, positions));
    const std::function<QString(int)> similarKey = [&](int i) { return SimilarAddressKey(collection.Items(i).URL); };
    for (const std::vector<int>& positions : GroupBy(bookmarks, similarKey)) {
        if (!AllOneAddress(collection, positions))
            found.Similar.append(BookmarkGroup(collection, positions));
    }
    return found;
}

QList<TDuplicateGroup> SimilarOrExactGroups(const TDuplicateBookmarks& found)
{
    QSet<qint32> inSimilar;
    for (const TDuplicateGroup& group : found.Similar) {
        for (const qint32 id : group.IDs)
            inSimilar.insert(id);
    }
    QList<TDuplicateGroup> groups = found.Similar;
    for (const TDuplicateGroup& group : found.Exact) {
        if (!inSimilar.contains(group.IDs.constFirst()))
            groups.append(group);
    }
    return groups;
}

QList<TDuplicateGroup> FindDuplicateCategories(const TMyBookmark& collection)
{
    std::vector<int> categories;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (item.RootType == 0 && !item.Deleted)
            categories.push_back(i);
    }
    // The parent's ID and the title in one key.
    const std::function<QString(int)> parentAndTitle = [&](int i) {
        const TMyBookmarkItem& item = collection.Items(i);
        return QString::number(item.RootID) + u'/' + item.Title.trimmed();
    };
    QList<TDuplicateGroup> groups;
    for (const std::vector<int>& positions : GroupBy(categories, parentAndTitle)) {
        TDuplicateGroup group;
        for (const int position : positions)
            group.IDs.append(collection.Items(position).ID);
        group.KeptID = group.IDs.constFirst();
        groups.append(group);
    }
    return groups;
}

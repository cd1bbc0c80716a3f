/*
 * Keeps a collection's records in order, each owned through a unique_ptr, so a record keeps its
 * address while the list around it changes. The index holds plain pointers to the same records and
 * must drop one before it is destroyed. Each record also stores its own position, renumbered when
 * records shift. Lookups by ID or parent go to the index, text search walks the list, and files
 * are left to the database classes. m_changes rises with every possible edit, m_layout only when
 * records come or go.
 */
#include "store/my_bookmark.h"

#include "store/bookmark_index.h"
#include "store/change_history.h"
#include "store/database_file.h"
#include "store/database_reader.h"
#include "store/database_writer.h"
#include "store/text_matcher.h"

#include "platform/code_page.h"

#include <QSet>

#include <algorithm>
#include <atomic>

namespace {

// Numbers start at 1, and the atomic counter gives collections different ones even when they are
// made on different threads.
quint64 NextCollectionSerial()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

TMyBookmark::TMyBookmark()
    : m_index(std::make_unique<TBookmarkIndex>())
    , m_serial(NextCollectionSerial())
    , m_history(std::make_unique<TChangeHistory>(*this))
{
}

TMyBookmark::~TMyBookmark() = default;

// The new record is already attached and indexed with default keys; the caller's later assignments
// to its key fields bring the index up to date.
TMyBookmarkItem& TMyBookmark::Add()
{
    Append(std::make_unique<TMyBookmarkItem>());
    return *m_items.back();
}

// The pointer put into each key field is what lets an assignment such as item.ID = 7 find its
// record and, through the record, this collection.
void TMyBookmark::Attach(TMyBookmarkItem& item, int index)
{
    item.m_link.owner = this;
    item.m_link.index = index;
    item.ID.m_item = &item;
    item.RootType.m_item = &item;
    item.RootID.m_item = &item;
}

// Without its links the record is a plain value again, and setting its keys no longer touches the
// index.
void TMyBookmark::Detach(TMyBookmarkItem& item)
{
    item.m_link.owner = nullptr;
    item.m_link.index = -1;
    item.ID.m_item = nullptr;
    item.RootType.m_item = nullptr;
    item.RootID.m_item = nullptr;
}

void TMyBookmark::Append(std::unique_ptr<TMyBookmarkItem> item)
{
    Attach(*item, int(m_items.size()));
    // Must come before the move below, which leaves the local pointer null. The record's address
    // stays the same, so the index entry remains good.
    m_index->Insert(item.get());
    m_items.push_back(std::move(item));
    ++m_changes;
    ++m_layout;
}

// The records must belong to this collection and come in ascending position, because the first
// position is taken as the start of the gap. The positions returned are those before the removal:
// taking B and D out of A B C D E gives 1 and 3.
std::vector<std::unique_ptr<TMyBookmarkItem>> TMyBookmark::TakeOut(const std::vector<TMyBookmarkItem*>& records,
                                                                   std::vector<int>& positions)
{
    std::vector<std::unique_ptr<TMyBookmarkItem>> taken;
    taken.reserve(records.size());
    positions.clear();
    positions.reserve(records.size());
    for (TMyBookmarkItem* item : records) {
        const int index = item->m_link.index;
        m_index->Remove(item);
        positions.push_back(index);
        // Leaves a null in the list instead of erasing, so the stored positions of the records
        // still to be taken remain right.
        taken.push_back(std::move(m_items[size_t(index)]));
        Detach(*item);
    }
    if (!positions.empty()) {
        const auto first = m_items.begin() + positions.front();
        // Closes all gaps in one pass; erasing records one at a time would shift the tail again
        // for each.
        m_items.erase(std::remove(first, m_items.end(), nullptr), m_items.end());
        for (size_t i = size_t(positions.front()); i < m_items.size(); ++i)
            m_items[i]->m_link.index = int(i);
    }
    ++m_changes;
    ++m_layout;
    return taken;
}

// The reverse of TakeOut: positions are those the records will have afterwards, in ascending
// order, one for each record.
void TMyBookmark::PutIn(std::vector<std::unique_ptr<TMyBookmarkItem>>& records, const std::vector<int>& positions)
{
    if (!records.empty()) {
        const size_t first = size_t(positions.front());
        // The part from the first position on is set aside and merged back. With A C E in the list
        // and B, D due at 1 and 3, the tail is C E: B goes in at 1, C fills 2, D goes in at 3, and
        // E follows.
        std::vector<std::unique_ptr<TMyBookmarkItem>> tail(std::make_move_iterator(m_items.begin() + qsizetype(first)),
                                                           std::make_move_iterator(m_items.end()));
        m_items.resize(first);
        m_items.reserve(first + tail.size() + records.size());
        size_t next = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            while (m_items.size() < size_t(positions[i]) && next < tail.size())
                m_items.push_back(std::move(tail[next++]));
            m_items.push_back(std::move(records[i]));
        }
        while (next < tail.size())
            m_items.push_back(std::move(tail[next++]));
        for (size_t i = first; i < m_items.size(); ++i)
            m_items[i]->m_link.index = int(i);
        // The merge has put record i at positions[i], so each returning record can be found there,
        // linked and indexed again.
        for (size_t i = 0; i < records.size(); ++i) {
            TMyBookmarkItem& item = *m_items[size_t(positions[i])];
            Attach(item, positions[i]);
            m_index->Insert(&item);
        }
    }
    records.clear();
    ++m_changes;
    ++m_layout;
}

// The count is how many more records are expected, on top of those already held.
void TMyBookmark::Reserve(int count)
{
    m_items.reserve(m_items.size() + size_t(count));
    m_index->Reserve(int(m_items.size()) + count);
}

void TMyBookmark::Delete(int index)
{
    TMyBookmarkItem* item = m_items.at(size_t(index)).get();
    // The index must let go of the record first, since the erase below destroys it.
    m_index->Remove(item);
    m_items.erase(m_items.begin() + index);
    ++m_changes;
    ++m_layout;
    for (size_t i = size_t(index); i < m_items.size(); ++i)
        m_items[i]->m_link.index = int(i);
}

// Counts as a change even if the caller only reads, because the reference allows writing. Code
// that only reads should go through a const collection. A bad index throws std::out_of_range.
TMyBookmarkItem& TMyBookmark::Items(int index)
{
    ++m_changes;
    return *m_items.at(size_t(index));
}

const TMyBookmarkItem& TMyBookmark::Items(int index) const
{
    return *m_items.at(size_t(index));
}

int TMyBookmark::Count() const
{
    return int(m_items.size());
}

void TMyBookmark::Clear()
{
    // Emptied before the records are destroyed, so that it does not hold pointers to freed ones.
    m_index->Clear();
    m_items.clear();
    ++m_changes;
    ++m_layout;
    m_history->Clear();
}

// Only this half of the pair counts a change, so taking a record out of the index and putting it
// back under new keys counts once.
void TMyBookmark::Register(TMyBookmarkItem& item)
{
    ++m_changes;
    m_index->Insert(&item);
}

void TMyBookmark::Unregister(TMyBookmarkItem& item)
{
    m_index->Remove(&item);
}

int TMyBookmark::IndexOfID(qint32 id) const
{
    return m_index->LastIndexOf(id);
}

qint32 TMyBookmark::NextID() const
{
    return IDAfter(m_index->MaxID());
}

// The result is at least 3: a largest ID of 0 gives 3, and 7 gives 9.
qint32 TMyBookmark::IDAfter(qint32 largestID)
{
    return std::max(largestID, qint32(1)) + 2;
}

int TMyBookmark::CategoryCount() const
{
    return m_index->CategoryCount();
}

int TMyBookmark::BookmarkCount() const
{
    return Count() - m_index->CategoryCount();
}

// Counts marks, not records: a record with both a style and a colour adds two, while
// MarkedPositions lists it once.
int TMyBookmark::MarkCount() const
{
    int marks = 0;
    for (const auto& item : m_items) {
        if (item->vsStyle != QLatin1String("000"))
            ++marks;
        if (item->vsColor != 0)
            ++marks;
    }
    return marks;
}

int TMyBookmark::ChildBookmarkCount(qint32 categoryID) const
{
    return m_index->BookmarksIn(categoryID);
}

qint32 TMyBookmark::CategoryExists(qint32 id) const
{
    return m_index->IsCategoryID(id) ? id : -1;
}

// Bookmarks directly in the starting category are counted, the category itself is not. The set of
// entered IDs ends the walk when categories form a loop: if 3 holds 5 and 5 holds 3, the count is
// one category.
TMyBookmark::TDescendants TMyBookmark::CountDescendants(qint32 categoryID) const
{
    TDescendants counts;
    const auto& children = m_index->CategoriesByParent();
    QSet<qint32> entered{categoryID};
    QList<qint32> pending{categoryID};
    while (!pending.isEmpty()) {
        const qint32 parent = pending.takeLast();
        counts.Bookmarks += m_index->BookmarksIn(parent);
        auto [first, last] = children.equal_range(parent);
        for (auto it = first; it != last; ++it) {
            const qint32 id = it->second->ID;
            if (entered.contains(id))
                continue;
            entered.insert(id);
            ++counts.Categories;
            pending.append(id);
        }
    }
    return counts;
}

QList<int> TMyBookmark::ChildCategories(qint32 parentID) const
{
    QList<int> positions;
    auto [first, last] = m_index->CategoriesByParent().equal_range(parentID);
    for (auto it = first; it != last; ++it)
        positions.append(it->second->m_link.index);
    // The index is walked in its own order, so the positions are sorted to give collection order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The list is both result and queue, which puts every parent before its children: if 3 holds 5 and
// 7, and 5 holds 9, the result is 3, 5, 7, 9. An ID that is no category gives an empty list.
QList<qint32> TMyBookmark::SubtreeCategoryIDs(qint32 categoryID) const
{
    QList<qint32> ids;
    if (!m_index->IsCategoryID(categoryID))
        return ids;
    QSet<qint32> entered{categoryID};
    ids.append(categoryID);
    // Goes by index because the appends inside the loop can reallocate the list.
    for (qsizetype next = 0; next < ids.size(); ++next) {
        for (int position : ChildCategories(ids[next])) {
            const qint32 id = m_items[size_t(position)]->ID;
            if (!entered.contains(id)) {
                entered.insert(id);
                ids.append(id);
            }
        }
    }
    return ids;
}

qint32 TMyBookmark::FindNext(const QString& text, quint8 kind, qint32 afterID,
                             bool caseSensitive, bool wholeWord, bool inTitle, bool inURL,
                             bool inNote, bool inKeywords) const
{
    const TTextMatcher matcher(text, caseSensitive, wholeWord);
    for (const auto& item : m_items) {
        // afterID is compared with IDs, not positions: the answer is the first record in list
        // order whose ID is larger. The cheap tests run before any text is matched.
        if (item->RootType != kind || item->ID <= afterID)
            continue;
        if ((inTitle && matcher.Matches(item->Title)) || (inURL && matcher.Matches(item->URL))
            || (inNote && matcher.Matches(item->Note))
            || (inKeywords && matcher.Matches(item->Keywords)))
            return item->ID;
    }
    return -1;
}

TLoadStatus TMyBookmark::LoadFromFile(const QString& path, const QString& key,
                                      THeaderLines* header)
{
    // Both loads and the save convert the key with the same function. They must stay alike, or a
    // saved file would no longer open with its own key.
    return TDatabaseFile::Load(*this, path, ToSystemCodePage(key), header, nullptr);
}

TLoadStatus TMyBookmark::LoadFromFile(const QString& path, const QString& key, const TPassword& password,
                                      THeaderLines* header)
{
    return TDatabaseFile::Load(*this, path, ToSystemCodePage(key), header, &password);
}

void TMyBookmark::SaveToFile(const QString& path, const QString& key,
                             const QString& appFile) const
{
    TDatabaseFile::Save(*this, path, ToSystemCodePage(key), appFile);
}

// Gives the database text as it is, without encryption; LoadFromText reads the same form back.
QByteArray TMyBookmark::SaveToText(const QString& appFile) const
{
    return TDatabaseWriter::Write(*this, appFile);
}

TLoadStatus TMyBookmark::LoadFromText(const QByteArray& plain, THeaderLines* header)
{
    return TDatabaseReader::Read(*this, plain, header);
}

/*
 * Turns a stream of folder and link events into flat records that point to their parent by ID. The
 * stack of open folder IDs supplies the parent, so each OpenFolder needs its CloseFolder before
 * the next sibling arrives.
 */
#include "exchange/imported_records.h"

#include "store/my_bookmark.h"
#include "system/text_helpers.h"

namespace {

// Zero is the readers' mark for an unknown date.
TDateTime KnownOr(TDateTime value, TDateTime now)
{
    return value != 0 ? value : now;
}

} // namespace

TImportedRecords::TImportedRecords(qint32 firstID, TDateTime now, TConsumer consumer)
    : m_nextID(firstID)
    , m_now(now)
    , m_consumer(std::move(consumer))
{
}

void TImportedRecords::OpenFolder(const TImportedNode& folder)
{
    // The ID goes on the stack before the contents arrive, because they take it as their RootID.
    m_openIDs.push_back(add(folder, true));
    ++m_counts.Categories;
}

void TImportedRecords::Link(const TImportedNode& link)
{
    add(link, false);
    ++m_counts.Bookmarks;
}

void TImportedRecords::CloseFolder()
{
    if (!m_openIDs.empty())
        m_openIDs.pop_back();
}

qint32 TImportedRecords::add(const TImportedNode& node, bool isFolder)
{
    TMyBookmarkItem item;
    item.ID = m_nextID;
    item.RootType = isFolder ? 0 : 1;
    // The innermost open folder is the parent; -1 marks a record at the top level.
    item.RootID = m_openIDs.empty() ? -1 : m_openIDs.back();
    item.Deleted = false;
    item.Created = KnownOr(node.Created, m_now);
    item.Visited = KnownOr(node.Visited, m_now);
    item.VisitedAgo = item.Visited;
    item.Modified = KnownOr(node.Modified, m_now);
    // Whatever the source held, control characters do not become part of a record.
    item.Title = DropControlCharacters(node.Title);
    item.URL = DropControlCharacters(node.URL);
    item.Note = DropControlCharacters(node.Note);
    item.Keywords = DropControlCharacters(node.Keywords);
    item.Browser = DropControlCharacters(node.Browser);
    item.IconFile = QStringLiteral("0");
    item.Rating = 0;
    item.Visits = 0;
    item.SiteStatus = -1;
    item.vsStyle = QStringLiteral("000");
    item.vsColor = 0;
    item.CanOpen = true;
    item.UseProxy = true;
    item.HotSite = false;
    // The consumer gets a reference to a local item and must copy what it keeps.
    m_consumer(item);
    m_nextID = TMyBookmark::IDAfter(item.ID);
    return item.ID;
}

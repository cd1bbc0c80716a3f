/*
 * Presents bookmarks as a table, either those of one category or, while m_found is set, search
 * results whose rows are filled when first read. Rows are copies of the collection's records, and
 * a rename goes back through the collection's history. Lookups by ID use a sorted table built on
 * demand, so code that replaces or reorders m_rows must clear m_rowsByIDValid. After Fill,
 * m_images holds the row icons first and the rating and status images from m_ratingBase on.
 */
#include "mainwindow/bookmark_list_model.h"

#include "mainwindow/category_tree_model.h"
#include "mainwindow/icon_images.h"
#include "mainwindow/row_icon.h"
#include "mainwindow/row_style.h"
#include "mainwindow/sort_rows.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "system/status_text.h"
#include "system/tdatetime.h"
#include "system/text_helpers.h"

#include <algorithm>

// The collection is asked for through this function at each use instead of being kept as a
// pointer. Users of it have to cope with an empty function as well as a null result.
TBookmarkListModel::TBookmarkListModel(std::function<TMyBookmark*()> collection, QObject* parent)
    : QAbstractTableModel(parent), m_collection(std::move(collection))
{
}

void TBookmarkListModel::Clear()
{
    beginResetModel();
    clearFound();
    m_rows.clear();
    m_rowsByIDValid = false;
    m_images.clear();
    m_ratingBase = 0;
    m_focusRow = m_focusColumn = -1;
    endResetModel();
}

void TBookmarkListModel::Fill(int categoryID, const QString& icoFolder)
{
    beginResetModel();
    clearFound();
    m_rows.clear();
    m_rowsByIDValid = false;
    m_images.clear();
    m_focusRow = m_focusColumn = -1;
    // Has to be the first image: iconFor gives index 0 to rows that show the generic icon.
    m_images.append(GenericBookmarkIcon());
    QStringList failures;
    if (const TMyBookmark* c = m_collection ? m_collection() : nullptr) {
        const int count = c->Count();
        for (int pos = 0; pos < count; ++pos) {
            const TMyBookmarkItem& item = c->Items(pos);
            // Records marked Deleted are still found in the collection, so they have to be
            // filtered out here.
            if (item.RootType != 1 || item.RootID != categoryID || item.Deleted)
                continue;
            TNodeData row;
            FillNodeData(row, item);
            const int failed = iconFor(*c, pos, row, icoFolder);
            (void)failed;
            m_rows.push_back(std::move(row));
        }
    }
    // Taken once all row icons are in. With the generic icon and two others m_images holds 3
    // entries, so rows use 0 to 2 and the rating images start at 3.
    m_ratingBase = int(m_images.size());
    m_images.append(RatingImages());
    endResetModel();
}

// Gives the row its place in m_images: 0 for the generic icon, -1 for none, or the index of its
// own icon, which is appended. The first own icon of a fill therefore gets 1. The result is 1 only
// when no icon came back and a failure was reported.
int TBookmarkListModel::iconFor(const TMyBookmark& c, int pos, TNodeData& row, const QString& icoFolder)
{
    const TRowIcon icon = RowIconOf(c.Items(pos), icoFolder);
    if (!icon.Failure.isEmpty())
        emit iconFailed(icon.Failure);
    if (icon.Icon.isNull()) {
        row.ImageIndex = icon.Generic ? 0 : -1;
        return icon.Failure.isEmpty() ? 0 : 1;
    }
    m_images.append(icon.Icon);
    row.ImageIndex = int(m_images.size()) - 1;
    return 0;
}

void TBookmarkListModel::RefreshRow(int id)
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const int row = rowOfID(id);
    if (!c || row < 0)
        return;
    const int pos = c->IndexOfID(id);
    if (pos < 0)
        return;
    // A search row may hold no more than its ID so far. Filling it first also clears its unfilled
    // mark, so a later read does not fill it again.
    fillFoundRow(row);
    TNodeData& node = m_rows[size_t(row)];
    // The image index refers to this model's m_images and not to the record, so it is kept across
    // the refill.
    const int image = node.ImageIndex;
    FillNodeData(node, *c, pos);
    node.ImageIndex = image;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TBookmarkListModel::RefreshRows(const QList<qint32>& ids)
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    if (!c)
        return;
    // Both start outside the rows, so the first match sets them both; last still being -1 means
    // that nothing matched.
    int first = int(m_rows.size());
    int last = -1;
    for (qint32 id : ids) {
        const int pos = c->IndexOfID(id);
        if (pos < 0)
            continue;
        // An ID can stand in more than one row, and each of them is updated.
        for (const TIDRow& entry : rowsOf(id)) {
            TNodeData& node = m_rows[size_t(entry.row)];
            const int image = node.ImageIndex;
            FillNodeData(node, *c, pos);
            node.ImageIndex = image;
            first = std::min(first, entry.row);
            last = std::max(last, entry.row);
        }
    }
    // One signal covers the whole span: changes in rows 3 and 40 announce rows 3 to 40, which
    // costs some repainting but spares the view a signal per row.
    if (last >= 0)
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

// Finds the rows showing an ID, first rebuilding the sorted table if the rows have changed. The
// result points into m_rowsByID, so it must not be kept across a change of the rows.
std::span<const TBookmarkListModel::TIDRow> TBookmarkListModel::rowsOf(qint32 id) const
{
    if (!m_rowsByIDValid) {
        // A sorted table rather than a hash: made in a few milliseconds for 100,000 rows.
        m_rowsByID.clear();
        m_rowsByID.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rowsByID.push_back({m_rows[i].ID, int(i)});
        std::sort(m_rowsByID.begin(), m_rowsByID.end());
        m_rowsByIDValid = true;
    }
    const auto byID = [](const TIDRow& entry, qint32 value) { return entry.id < value; };
    // The binary search needs the entries ordered by ID, which also puts equal IDs side by side:
    // IDs 30, 10, 30 sort to 10, 30, 30, and looking up 30 yields the last two entries. An unknown
    // ID yields an empty span.
    const auto begin = std::lower_bound(m_rowsByID.cbegin(), m_rowsByID.cend(), id, byID);
    auto end = begin;
    while (end != m_rowsByID.cend() && end->id == id)
        ++end;
    return {begin, end};
}

const TNodeData* TBookmarkListModel::nodeData(const QModelIndex& index) const
{
    // Indexes of another model are turned away, since their row numbers mean nothing here.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return nodeData(index.row());
}

const TNodeData* TBookmarkListModel::nodeData(int row) const
{
    // Comes before the range check below, as fillFoundRow ignores rows out of range itself. The
    // pointer returned leads into m_rows and does not outlast a refill or a sort.
    if (m_found)
        fillFoundRow(row);
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

int TBookmarkListModel::rowOfID(int id) const
{
    const std::span<const TIDRow> rows = rowsOf(id);
    return rows.empty() ? -1 : rows.front().row;
}

int TBookmarkListModel::findURL(const QString& url) const
{
    // Search rows not read yet may still carry the address of the bookmark they showed before, so
    // all of them are filled before comparing.
    fillAllFound();
    // Both sides go through the same conversion, so an address it alters still matches itself.
    const QString wanted = ThroughSystemCodePage(url);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (QString::compare(ThroughSystemCodePage(m_rows[i].URL), wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TBookmarkListModel::sortByHeader(int column)
{
    // The marker column's header drops the sort mark and tint but leaves the rows in the order
    // they have.
    if (column == Marker) {
        m_tinted.remove(m_sortColumn);
        m_sortColumn = -1;
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
        return;
    }
    if (m_sortColumn >= 0)
        m_tinted.remove(m_sortColumn);
    // A new column starts ascending and a repeated one turns round: clicks on Title, Title, URL
    // sort ascending, descending, ascending.
    if (m_sortColumn < 0 || m_sortColumn != column) {
        m_sortColumn = column;
        m_ascending = true;
    } else {
        m_ascending = !m_ascending;
    }
    m_tinted.insert(column);
    applySort();
}

void TBookmarkListModel::sortFromMenu(int column)
{
    m_sortColumn = column;
    m_ascending = !m_ascending;
    m_tinted.insert(column);
    applySort();
}

void TBookmarkListModel::applySort()
{
    // The sort compares row contents, so search rows that hold only an ID must be filled first.
    fillAllFound();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (m_rows.empty())
        return;
    // Views note their state on this signal, so it has to precede any move of the rows. The
    // persistent indexes must then be remapped before layoutChanged.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> order = SortOrder(m_rows, m_sortColumn, m_ascending);
    std::vector<int> newRowOf(order.size());
    // Turns "which old row comes here" into "where did the old row go": order 2, 0, 1 gives
    // newRowOf 1, 2, 0, so old row 0 is now row 1.
    for (size_t i = 0; i < order.size(); ++i)
        newRowOf[size_t(order[i])] = int(i);
    std::vector<TNodeData> sorted;
    sorted.reserve(m_rows.size());
    // Rows are moved out, not copied, so the order has to name each row exactly once; a repeated
    // one would come out emptied.
    for (int i : order)
        sorted.push_back(std::move(m_rows[size_t(i)]));
    m_rows = std::move(sorted);
    m_rowsByIDValid = false;
    // The focus marker follows its bookmark to the new row.
    if (m_focusRow >= 0 && m_focusRow < int(newRowOf.size()))
        m_focusRow = newRowOf[size_t(m_focusRow)];
    // The view's selection and current row are held as persistent indexes. Left alone, they would
    // stay at their old row numbers and so point at other bookmarks.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& old : persistent)
        moved.append(index(newRowOf[size_t(old.row())], old.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TBookmarkListModel::setFocusedCell(const QModelIndex& index)
{
    const int oldRow = m_focusRow;
    m_focusRow = index.isValid() ? index.row() : -1;
    m_focusColumn = index.isValid() ? index.column() : -1;
    // Whole rows are announced for the old and the new position, because both the marker and the
    // background depend on the focused cell. The range check drops a row that no longer exists.
    for (int row : {oldRow, m_focusRow}) {
        if (row >= 0 && row < int(m_rows.size()))
            emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    }
}

QModelIndex TBookmarkListModel::index(int row, int column, const QModelIndex& parent) const
{
    // Asked of every row when the view lays itself out: no further virtual calls.
    if (parent.isValid() || row < 0 || column < 0 || size_t(row) >= m_rows.size() || column >= ColumnCount)
        return {};
    return createIndex(row, column);
}

int TBookmarkListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TBookmarkListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TBookmarkListModel::hintOf(const TNodeData& row) const
{
    const QStringList lines{
        LabelValue(CommonText("Title"), row.Title),
        LabelValue(CommonText("URL"), row.URL),
        LabelValue(CommonText("Rating"), row.Rating) + QStringLiteral(", ") + LabelValue(CommonText("Visits"), row.Visits),
        LabelValue(CommonText("Status"), StatusText(row.SiteStatus)) + QStringLiteral(" (")
            + QString::number(row.SiteStatus) + u')',
    };
    return lines.join(u'\n');
}

QVariant TBookmarkListModel::data(const QModelIndex& index, int role) const
{
    // Reading a search row here is what fills it, so rows that are never shown cost no record
    // lookup.
    const TNodeData* row = nodeData(index);
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Title: return row->Title;
        case URL: return row->URL;
        case Status: return StatusText(row->SiteStatus);
        case Visits: return QString::number(row->Visits);
        case Description: return row->Description;
        case Keywords: return row->Keywords;
        case Category: return categoryTitleOf(*row);
        default: return {};
        }
    case Qt::EditRole:
        return column == Title ? QVariant(row->Title) : QVariant();
    case Qt::DecorationRole:
        switch (column) {
        case Marker:
            return index.row() == m_focusRow ? QVariant(FocusMarkerIcon()) : QVariant();
        case Rating:
            // Ratings 1 to 5 pick images 0 to 4; other values show no image.
            if (row->Rating >= 1 && row->Rating <= 5)
                return RatingImages().at(row->Rating - 1);
            return {};
        case Title:
            if (m_found)
                return foundIcon(*row);
            // Only the rows' own section of the image list: an IconFile number from a
            // record must not pick a rating or status image.
            if (row->ImageIndex >= 0 && row->ImageIndex < m_ratingBase)
                return m_images.at(row->ImageIndex);
            return {};
        case Status:
            // Status images are numbered from m_ratingBase: with a base of 3, image number 6 is
            // entry 9. A number past the end of the list shows nothing.
            if (m_ratingBase + int(StatusImageOf(row->SiteStatus)) < m_images.size())
                return m_images.at(m_ratingBase + int(StatusImageOf(row->SiteStatus)));
            return {};
        default:
            return {};
        }
    case Qt::BackgroundRole:
        // Tested before the marker column, so a row that cannot be opened is tinted there too.
        // Only the focused cell is left out of the tint.
        if (!row->CanOpen && !(index.row() == m_focusRow && column == m_focusColumn))
            return kNoOpenBackground;
        if (column == Marker)
            return kMarkerColumn;
        return {};
    case Qt::ForegroundRole: {
        // Addresses look like links whatever mark the bookmark carries; the font below leaves the
        // mark's style out for the same column.
        if (column == URL)
            return kLinkBlue;
        const TMarkStyle style = MarkStyleOf(*row);
        return style.color.isValid() ? QVariant(style.color) : QVariant();
    }
    case Qt::FontRole: {
        if (column == URL) {
            // Bold and italic are cleared as well, since the list's own font may have them set.
            QFont font = m_font;
            font.setBold(false);
            font.setItalic(false);
            font.setUnderline(true);
            return font;
        }
        const TMarkStyle style = MarkStyleOf(*row);
        // With no value the view uses its own font, so unmarked rows need no font object.
        if (!style.bold && !style.underline && !style.italic)
            return {};
        return style.applyTo(m_font);
    }
    case Qt::TextAlignmentRole:
        if (column == Visits)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        return hintOf(*row);
    default:
        return {};
    }
}

QVariant TBookmarkListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    auto label = [](int column) -> QString {
        switch (column) {
        case Rating: return CommonText("Rating");
        case Title: return CommonText("Title");
        case URL: return CommonText("URL");
        case Status: return CommonText("Status");
        case Visits: return CommonText("Visits");
        case Description: return QStringLiteral("Description");
        case Keywords: return QStringLiteral("Keywords");
        case Category: return OptionsText("Category");
        default: return {};
        }
    };
    switch (role) {
    case Qt::DisplayRole:
        // Columns up to Rating show no text in the header; Rating is named only in its tooltip.
        // This and the tooltip's range depend on the numeric order of the columns.
        return section <= Rating ? QString() : label(section);
    case Qt::ToolTipRole:
        if (section >= Rating && section <= Visits)
            return label(section) + QStringLiteral(". ") + ActionText("Click here for sorting") + QStringLiteral(". ");
        return {};
    case Qt::BackgroundRole:
        return m_tinted.contains(section) ? QVariant(kSortTint) : QVariant();
    default:
        return {};
    }
}

bool TBookmarkListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The nodeData call does more than check: it fills a search row before the edit, so a later
    // read cannot overwrite the new title.
    if (role != Qt::EditRole || index.column() != Title || !nodeData(index))
        return false;
    TNodeData& row = m_rows[size_t(index.row())];
    // Taken as typed.
    row.Title = DropControlCharacters(value.toString());
    // The row's copy has its title already. Without a collection or a record for the ID nothing
    // enters the history, yet both signals below are still sent.
    if (TMyBookmark* c = m_collection ? m_collection() : nullptr) {
        const int pos = c->IndexOfID(row.ID);
        if (pos >= 0) {
            TRecordChange change(StringsText("Rename"));
            change.Edit(c->Items(pos)).Title = row.Title;
            c->History().Apply(std::move(change), Now());
        }
    }
    emit dataChanged(index, index);
    emit renamed(row.ID);
    return true;
}

Qt::ItemFlags TBookmarkListModel::flags(const QModelIndex& index) const
{
    // Asked of every row when the view lays itself out: answered without making a found
    // row's node record.
    if (!index.isValid() || index.model() != this || index.row() >= int(m_rows.size()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == Title)
        f |= Qt::ItemIsEditable;
    return f;
}

QStringList TBookmarkListModel::mimeTypes() const
{
    return {TCategoryTreeModel::BookmarkMime};
}

QMimeData* TBookmarkListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<int> rows;
    // A selected row arrives as one index for each of its cells, so each row number is taken only
    // once.
    for (const QModelIndex& index : indexes) {
        if (nodeData(index) && !rows.contains(index.row()))
            rows.append(index.row());
    }
    // Puts the IDs in the order shown, whatever order the rows were selected in: indexes in rows
    // 5, 2, 5 give the bookmarks of rows 2 and 5.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int row : rows)
        ids.append(m_rows[size_t(row)].ID);
    // With a null result the view starts no drag.
    return ids.isEmpty() ? nullptr : TCategoryTreeModel::mimeForIds(ids, TCategoryTreeModel::BookmarkMime);
}

Qt::DropActions TBookmarkListModel::supportedDragActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

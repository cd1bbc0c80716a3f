/*
 * Holds the category tree as a flat vector, m_nodes, where a node is known by its position; model
 * indexes, parents and child lists carry that number. Fill builds the nodes from the collection,
 * while insert, remove and move change single branches between the begin and end calls that Qt
 * requires. Titles and marks are copies of the record, so a rename or move updates the node and,
 * through the change history, the record. Bookmark counts are read when shown. A removed node
 * keeps its slot, flagged, until the next Clear or Fill.
 */
#include "mainwindow/category_tree_model.h"

#include "mainwindow/icon_images.h"
#include "mainwindow/row_style.h"
#include "settings/my_strings.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "system/tdatetime.h"
#include "system/text_helpers.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

const QString TCategoryTreeModel::CategoryMime = QStringLiteral("application/x-linkhoard-category-ids");
const QString TCategoryTreeModel::BookmarkMime = QStringLiteral("application/x-linkhoard-bookmark-ids");

TCategoryTreeModel::TCategoryTreeModel(std::function<TMyBookmark*()> collection, QObject* parent)
    : QAbstractItemModel(parent), m_collection(std::move(collection))
{
}

void TCategoryTreeModel::Clear()
{
    // All node numbers become void here, so views must drop their indexes; the reset tells them
    // to.
    beginResetModel();
    m_nodes.clear();
    m_top.clear();
    m_placed.clear();
    endResetModel();
}

void TCategoryTreeModel::Fill()
{
    beginResetModel();
    m_filling = true;
    m_nodes.clear();
    m_top.clear();
    m_placed.clear();
    if (const TMyBookmark* c = m_collection ? m_collection() : nullptr) {
        // One mark for each position in the collection, set when a record gets its node. A record
        // that comes up a second time is skipped, so it has one node and the walk comes to an end.
        m_placed.assign(size_t(c->Count()), 0);
        for (int pos : c->ChildCategories(-1)) {
            if (m_placed[size_t(pos)])
                continue;
            // The whole branch is built before the next top-level category, so a mark set inside
            // it already counts for those that follow.
            const int node = addNode(-1, pos);
            addChildren(node);
        }
    }
    m_filling = false;
    endResetModel();
}

void TCategoryTreeModel::AddChildCategories(const QModelIndex& index)
{
    const int node = nodeOf(index);
    if (node < 0)
        return;
    // During a fill the reset is already open, and the nodes are added without starting another
    // one.
    if (m_filling) {
        addChildren(node);
        return;
    }
    beginResetModel();
    addChildren(node);
    endResetModel();
}

int TCategoryTreeModel::addNode(int parentNode, int collectionIndex)
{
    const TMyBookmark& c = *m_collection();
    TTreeNode node;
    FillNodeData(node.data, c, collectionIndex);
    node.parent = parentNode;
    // The new node goes last, so its row is the number of siblings before it is added: after two
    // siblings in rows 0 and 1 it gets row 2.
    node.row = int(siblingsOf(parentNode).size());
    // A category added after the last fill may lie beyond the end of m_placed, which was sized for
    // the collection as it was then.
    if (size_t(collectionIndex) < m_placed.size())
        m_placed[size_t(collectionIndex)] = 1;
    // This may move the whole vector, so references and pointers to nodes taken earlier must not
    // be used after a call to addNode.
    m_nodes.push_back(std::move(node));
    const int id = int(m_nodes.size()) - 1;
    if (parentNode < 0)
        m_top.push_back(id);
    else
        m_nodes[size_t(parentNode)].children.push_back(id);
    return id;
}

void TCategoryTreeModel::addChildren(int start)
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    if (!c)
        return;
    // The marks are indexed by collection position and must cover every record before the loop
    // reads them.
    if (m_placed.size() != size_t(c->Count()))
        m_placed.assign(size_t(c->Count()), 0);
    // Depth first without recursion: deep chains of categories must not exhaust the stack.
    std::vector<int> pending{start};
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        // The ID is copied, because addNode below can move the nodes in memory.
        const qint32 id = m_nodes[size_t(node)].data.ID;
        for (int pos : c->ChildCategories(id)) {
            if (m_placed[size_t(pos)])
                continue;
            // The children of a node all get their rows in this loop, before any of them is
            // opened. With A, B and C in rows 0, 1 and 2, C is taken from the stack first, yet the
            // order shown stays A, B, C.
            pending.push_back(addNode(node, pos));
        }
    }
}

void TCategoryTreeModel::RefreshCounts()
{
    if (m_nodes.empty())
        return;
    // Counts are read from the collection when shown; tell the view to read them again.
    auto refresh = [this](const std::vector<int>& siblings) {
        if (siblings.empty())
            return;
        // One signal may cover only cells with the same parent, so each group of siblings sends
        // its own, for the count column alone.
        emit dataChanged(createIndex(0, 1, quintptr(siblings.front())),
                         createIndex(int(siblings.size()) - 1, 1, quintptr(siblings.back())),
                         {Qt::DisplayRole, Qt::ToolTipRole});
    };
    refresh(m_top);
    // Removed nodes are met here too, but their child lists were emptied, so they send nothing.
    for (const TTreeNode& node : m_nodes)
        refresh(node.children);
}

void TCategoryTreeModel::RefreshNode(int id)
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const QModelIndex index = indexOfID(id);
    if (!c || !index.isValid())
        return;
    const int pos = c->IndexOfID(id);
    if (pos < 0)
        return;
    // The data is read anew in place; the node keeps its number, row and children, so open
    // branches and the selection survive.
    FillNodeData(m_nodes[size_t(nodeOf(index))].data, *c, pos);
    emit dataChanged(index, index.siblingAtColumn(ColumnCount - 1));
}

QModelIndex TCategoryTreeModel::InsertCategoryNode(int id)
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const int pos = c ? c->IndexOfID(id) : -1;
    // Refuses an unknown ID, a record that is not a category (RootType other than 0) and a
    // category that already has a node, which would otherwise be shown twice.
    if (pos < 0 || c->Items(pos).RootType != 0 || indexOfID(id).isValid())
        return {};
    const int parentID = c->Items(pos).RootID;
    const QModelIndex parentIndex = parentID < 0 ? QModelIndex() : indexOfID(parentID);
    // A parent outside the tree keeps the category out of it, as a rebuild would.
    if (parentID >= 0 && !parentIndex.isValid())
        return {};
    const int parentNode = nodeOf(parentIndex);
    const int row = int(siblingsOf(parentNode).size());
    // Qt must hear of the row before addNode changes the child list, and the row given must be the
    // one addNode uses: the end of the list.
    beginInsertRows(parentIndex, row, row);
    const int node = addNode(parentNode, pos);
    endInsertRows();
    return createIndex(row, 0, quintptr(node));
}

void TCategoryTreeModel::RemoveCategoryNode(int id)
{
    const QModelIndex index = indexOfID(id);
    if (!index.isValid())
        return;
    const int node = nodeOf(index);
    const int row = rowOf(node);
    const int parentNode = m_nodes[size_t(node)].parent;
    // Announced while the node is still in the tree, since the view looks at the old rows during
    // this call.
    beginRemoveRows(index.parent(), row, row);
    std::vector<int>& siblings = parentNode < 0 ? m_top : m_nodes[size_t(parentNode)].children;
    siblings.erase(siblings.begin() + row);
    // The siblings after the gap move up by one: when row 1 of four goes, the nodes in rows 2 and
    // 3 become rows 1 and 2. Indexes are built from these stored rows, so they must have no gaps.
    for (size_t i = size_t(row); i < siblings.size(); ++i)
        m_nodes[size_t(siblings[i])].row = int(i);
    dropSubtree(node);
    endRemoveRows();
}

void TCategoryTreeModel::dropSubtree(int start)
{
    std::vector<int> pending{start};
    while (!pending.empty()) {
        TTreeNode& node = m_nodes[size_t(pending.back())];
        pending.pop_back();
        // Nodes are flagged and not erased. Erasing would shift the numbers that all later nodes
        // are known by, in parents, child lists and indexes held by views.
        node.removed = true;
        // The children are put on the stack before the list is cleared, or the nodes below them
        // would keep counting as present.
        pending.insert(pending.end(), node.children.begin(), node.children.end());
        node.children.clear();
    }
}

QModelIndex TCategoryTreeModel::indexOfID(int id) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        // A removed node still holds its ID, so the flag has to be checked; otherwise a deleted
        // category would be found and could not be inserted again.
        if (m_nodes[i].data.ID == id && !m_nodes[i].removed)
            return createIndex(rowOf(int(i)), 0, quintptr(i));
    }
    return {};
}

const TNodeData* TCategoryTreeModel::nodeData(const QModelIndex& index) const
{
    const int node = nodeOf(index);
    // The pointer leads into m_nodes and is good only until a node is added or the tree is
    // rebuilt.
    return node < 0 ? nullptr : &m_nodes[size_t(node)].data;
}

int TCategoryTreeModel::bookmarkCount(const QModelIndex& index) const
{
    const TNodeData* node = nodeData(index);
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    return node && c ? c->ChildBookmarkCount(node->ID) : 0;
}

bool TCategoryTreeModel::canDropCategory(const QModelIndex& dragged, const QModelIndex& target) const
{
    const int from = nodeOf(dragged);
    int walk = nodeOf(target);
    if (from < 0 || walk < 0)
        return false;
    // Walks from the target up to the top level and refuses if it meets the dragged node, which
    // would end up below itself. With A over B over C, dragging A onto C passes C, B and A and is
    // refused; dragging C onto A passes only A and is allowed.
    for (; walk >= 0; walk = m_nodes[size_t(walk)].parent) {
        if (walk == from)
            return false;
    }
    return true;
}

bool TCategoryTreeModel::canDropBookmarks(const QModelIndex& target, int listedCategoryID) const
{
    const TNodeData* node = nodeData(target);
    // Bookmarks dropped on the category that is now listed would stay where they are, so that
    // target is refused.
    return node && node->ID != listedCategoryID;
}

bool TCategoryTreeModel::moveCategory(const QModelIndex& dragged, const QModelIndex& target)
{
    if (!canDropCategory(dragged, target))
        return false;
    const int from = nodeOf(dragged);
    const int to = nodeOf(target);
    const QModelIndex fromParent = dragged.parent();
    const QModelIndex toParent = target.siblingAtColumn(0);
    const int row = rowOf(from);
    // Qt counts the target row before the node is taken out. Moving row 0 to the end of the same
    // three children gives 3 here, while the node ends up in row 2.
    const int destRow = int(m_nodes[size_t(to)].children.size());
    // Qt refuses a move that changes nothing, such as dropping the last child on its own parent.
    // Nothing has been altered at this point, so returning is enough.
    if (!beginMoveRows(fromParent, row, row, toParent, destRow))
        return false;
    const int oldParent = m_nodes[size_t(from)].parent;
    std::vector<int>& oldSiblings = oldParent < 0 ? m_top : m_nodes[size_t(oldParent)].children;
    oldSiblings.erase(oldSiblings.begin() + row);
    for (size_t i = size_t(row); i < oldSiblings.size(); ++i)
        m_nodes[size_t(oldSiblings[i])].row = int(i);
    m_nodes[size_t(to)].children.push_back(from);
    m_nodes[size_t(from)].parent = to;
    // Taken after the node was appended, so it is right even when the old and the new parent are
    // the same and the list had just become shorter.
    m_nodes[size_t(from)].row = int(m_nodes[size_t(to)].children.size()) - 1;
    endMoveRows();

    if (TMyBookmark* c = m_collection ? m_collection() : nullptr) {
        const int pos = c->IndexOfID(m_nodes[size_t(from)].data.ID);
        if (pos >= 0) {
            TRecordChange change(StringsText("Move"));
            // The new parent is stored as the ID of its record; node numbers mean nothing outside
            // this model.
            change.Edit(c->Items(pos)).RootID = m_nodes[size_t(to)].data.ID;
            c->History().Apply(std::move(change), Now());
        }
    }
    return true;
}

int TCategoryTreeModel::moveBookmarks(const QList<int>& bookmarkIDs, const QModelIndex& target)
{
    const TNodeData* node = nodeData(target);
    TMyBookmark* c = m_collection ? m_collection() : nullptr;
    if (!node || !c)
        return 0;
    TRecordChange change(StringsText("Move"));
    const TMyBookmark& records = *c;
    for (int id : bookmarkIDs) {
        const int pos = records.IndexOfID(id);
        // IDs without a record are passed over, and so are categories, which must go through
        // moveCategory and its test for loops.
        if (pos < 0 || records.Items(pos).RootType == 0)
            continue;
        change.Edit(records.Items(pos)).RootID = node->ID;
    }
    // Read before the change is moved into the history. The tree itself is not touched here, so
    // the caller has to refresh what it shows.
    const int moved = change.EditCount();
    c->History().Apply(std::move(change), Now());
    return moved;
}

QList<int> TCategoryTreeModel::idsFromMime(const QMimeData* data, const QString& format)
{
    if (!data || !data->hasFormat(format))
        return {};
    // The layout must match what mimeForIds writes: the process ID as qint64, then the list. Data
    // that ends too early fails the status check below and gives an empty list.
    QDataStream in(data->data(format));
    qint64 pid = 0;
    QList<int> ids;
    in >> pid >> ids;
    // IDs mean something only to the collection of this process.
    if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid())
        return {};
    return ids;
}

QMimeData* TCategoryTreeModel::mimeForIds(const QList<int>& ids, const QString& format)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint64(QCoreApplication::applicationPid()) << ids;
    // The object has no owner yet; whoever receives it must take it over.
    auto* data = new QMimeData;
    data->setData(format, bytes);
    return data;
}

int TCategoryTreeModel::nodeOf(const QModelIndex& index) const
{
    // Every index from outside should pass through here: an invalid one, one of another model, or
    // one whose node was removed gives -1 and not a wrong node.
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto node = index.internalId();
    return node < m_nodes.size() && !m_nodes[node].removed ? int(node) : -1;
}

const std::vector<int>& TCategoryTreeModel::siblingsOf(int parentNode) const
{
    return parentNode < 0 ? m_top : m_nodes[size_t(parentNode)].children;
}

int TCategoryTreeModel::rowOf(int node) const
{
    return m_nodes[size_t(node)].row;
}

QModelIndex TCategoryTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    // Only the title column has children, as is usual for Qt tree models; a cell in the count
    // column counts as a leaf.
    if (parent.isValid() && parent.column() != 0)
        return {};
    // An invalid parent gives the node number -1, for which siblingsOf returns the top level.
    const std::vector<int>& siblings = siblingsOf(nodeOf(parent));
    if (row >= int(siblings.size()))
        return {};
    return createIndex(row, column, quintptr(siblings[size_t(row)]));
}

QModelIndex TCategoryTreeModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    if (node < 0)
        return {};
    const int parentNode = m_nodes[size_t(node)].parent;
    if (parentNode < 0)
        return {};
    // The parent is given in column 0, where its children hang, whichever column the child was in.
    return createIndex(rowOf(parentNode), 0, quintptr(parentNode));
}

int TCategoryTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    if (!parent.isValid())
        return int(m_top.size());
    const int node = nodeOf(parent);
    return node < 0 ? 0 : int(m_nodes[size_t(node)].children.size());
}

int TCategoryTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QString TCategoryTreeModel::hintOf(const TTreeNode& node) const
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const int count = c ? c->ChildBookmarkCount(node.data.ID) : 0;
    return LabelValue(CommonText("Title"), node.data.Title) + u'\n' + LabelValue(CommonText("Total"), count);
}

QVariant TCategoryTreeModel::data(const QModelIndex& index, int role) const
{
    const int n = nodeOf(index);
    if (n < 0)
        return {};
    const TTreeNode& node = m_nodes[size_t(n)];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == 0)
            return node.data.Title;
        // The count is asked of the collection each time the cell is read, so a repaint is enough
        // to show a new number.
        return bookmarkCount(index);
    case Qt::DecorationRole:
        // The stored image number may not fit the image list, so it is checked; a row without a
        // valid image shows none.
        if (column == 0 && node.data.ImageIndex >= 0 && node.data.ImageIndex < CategoryImages().size())
            return CategoryImages().at(node.data.ImageIndex);
        return {};
    case Qt::ForegroundRole: {
        if (column == 1)
            return kLinkBlue;
        const TMarkStyle style = MarkStyleOf(node.data);
        return style.color.isValid() ? QVariant(style.color) : QVariant();
    }
    case Qt::FontRole: {
        const TMarkStyle style = MarkStyleOf(node.data);
        // For an unmarked row no font is given, and the view uses its own. A marked row builds on
        // m_font, which therefore has to follow the view's list font.
        if (!style.bold && !style.underline && !style.italic)
            return {};
        return style.applyTo(m_font);
    }
    case Qt::TextAlignmentRole:
        if (column == 1)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        return hintOf(node);
    default:
        return {};
    }
}

QVariant TCategoryTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? CommonText("Title") : CommonText("Total");
}

bool TCategoryTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int n = nodeOf(index);
    if (n < 0 || role != Qt::EditRole || index.column() != 0)
        return false;
    TNodeData& node = m_nodes[size_t(n)].data;
    // Taken as typed: no trimming, an empty title is allowed.
    node.Title = DropControlCharacters(value.toString());
    // The node already has the new title; the record gets it through the history, so undo covers a
    // rename in the tree as well.
    if (TMyBookmark* c = m_collection ? m_collection() : nullptr) {
        const int pos = c->IndexOfID(node.ID);
        if (pos >= 0) {
            TRecordChange change(StringsText("Rename"));
            change.Edit(c->Items(pos)).Title = node.Title;
            c->History().Apply(std::move(change), Now());
        }
    }
    emit dataChanged(index, index);
    // Sent after the record was changed, so listeners that read the collection find the new title.
    emit renamed(node.ID);
    return true;
}

Qt::ItemFlags TCategoryTreeModel::flags(const QModelIndex& index) const
{
    if (nodeOf(index) < 0)
        return Qt::NoItemFlags;
    // Both cells of a row can be dragged and dropped on, but only the title can be edited.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QStringList TCategoryTreeModel::mimeTypes() const
{
    // Bookmark IDs are listed so that bookmarks can be dropped on the tree, although mimeData
    // writes only the category format.
    return {CategoryMime, BookmarkMime};
}

QMimeData* TCategoryTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // Only the first selected category is dragged.
    for (const QModelIndex& index : indexes) {
        // The title cell and the count cell of a row lead to the same node, so either gives the
        // ID. If no index leads to a node, the result is null and there is nothing to drag.
        if (const TNodeData* node = nodeData(index))
            return mimeForIds({node->ID}, CategoryMime);
    }
    return nullptr;
}

Qt::DropActions TCategoryTreeModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

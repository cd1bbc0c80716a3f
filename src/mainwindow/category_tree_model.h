#pragma once

#include "mainwindow/node_data.h"

#include <QAbstractItemModel>
#include <QFont>

#include <functional>
#include <vector>

class TMyBookmark;

// The category tree: every category reachable from the top level, siblings in collection
// order, each node carrying a TNodeData. Column 0 the title, column 1 the number of
// bookmarks directly in the category. Built in one pass over the collection.
class TCategoryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 2;
    // Drag formats: IDs of dragged categories / bookmarks, tagged with the process.
    static const QString CategoryMime;
    static const QString BookmarkMime;

    explicit TCategoryTreeModel(std::function<TMyBookmark*()> collection, QObject* parent = nullptr);

    // Empties the tree.
    void Clear();
    // Adds every top-level category (RootID -1) and, below each, its sub-categories.
    void Fill();
    // Adds the sub-categories of the node below it, recursively; each record is placed at
    // most once, so repeated IDs or parent loops in a damaged file still end.
    void AddChildCategories(const QModelIndex& node);
    // Recounts the bookmarks of every category (one pass over the collection).
    void RefreshCounts();
    // Re-reads one category's node record.
    void RefreshNode(int id);
    // Patches of one node, so the rest of the tree keeps its open branches and selection:
    // the category's record is added as the last child of its parent's node (at the top
    // level for -1) / the category's node and everything below it leave the tree.
    QModelIndex InsertCategoryNode(int id);
    void RemoveCategoryNode(int id);

    QModelIndex indexOfID(int id) const;
    const TNodeData* nodeData(const QModelIndex& index) const;
    int bookmarkCount(const QModelIndex& index) const;
    int topLevelCount() const { return int(m_top.size()); }

    // Drops: a category onto another one (refused on itself and its descendants) and
    // bookmarks onto a category (refused on the category they are listed from).
    bool canDropCategory(const QModelIndex& dragged, const QModelIndex& target) const;
    bool canDropBookmarks(const QModelIndex& target, int listedCategoryID) const;
    // Makes the dragged category the last child of the target, in the tree and the record.
    bool moveCategory(const QModelIndex& dragged, const QModelIndex& target);
    // Moves the bookmarks into the target category; the number moved.
    int moveBookmarks(const QList<int>& bookmarkIDs, const QModelIndex& target);

    // The IDs carried by drag data of one of the two formats (empty for foreign data).
    static QList<int> idsFromMime(const QMimeData* data, const QString& format);
    static QMimeData* mimeForIds(const QList<int>& ids, const QString& format);

    void setListFont(const QFont& font) { m_font = font; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;

signals:
    // A category title was changed in place (record updated, Changed set).
    void renamed(int id);

private:
    struct TTreeNode {
        TNodeData data;
        int parent = -1;          // node position, -1 at the top level
        int row = 0;              // position among its siblings
        std::vector<int> children;
        bool removed = false;     // left the tree; node positions are never reused
    };

    int nodeOf(const QModelIndex& index) const;
    const std::vector<int>& siblingsOf(int parentNode) const;
    int rowOf(int node) const;
    int addNode(int parentNode, int collectionIndex);
    void dropSubtree(int node);
    void addChildren(int node);
    QString hintOf(const TTreeNode& node) const;

    std::function<TMyBookmark*()> m_collection;
    std::vector<TTreeNode> m_nodes;
    std::vector<int> m_top;
    std::vector<char> m_placed;  // collection positions already in the tree
    bool m_filling = false;
    QFont m_font;
};

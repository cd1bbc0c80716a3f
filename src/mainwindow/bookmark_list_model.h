#pragma once

#include "mainwindow/node_data.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QSet>

#include <compare>
#include <functional>
#include <span>
#include <vector>

class TMyBookmark;

// The bookmark list: one row per bookmark of the current category, or of a quick search.
// Columns: 0 focus marker, 1 rating, 2 title, 3 URL, 4 status, 5 visits, 6 description,
// 7 keywords, 8 the category holding the bookmark (shown for a quick search).
class TBookmarkListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Marker, Rating, Title, URL, Status, Visits, Description, Keywords, Category, ColumnCount };

    explicit TBookmarkListModel(std::function<TMyBookmark*()> collection, QObject* parent = nullptr);

    // Empties the list and its row images.
    void Clear();
    // Lists the bookmarks (RootType 1, not Deleted) of the category, in collection order,
    // with their icons; icoFolder is the folder of the site icon files. Broken icon files
    // are reported through iconFailed and removed.
    void Fill(int categoryID, const QString& icoFolder);
    // Lists the bookmarks with these IDs (a quick search's result). A row's node record and
    // icon are made when the row is first asked for, so a long list fills at once.
    void FillFound(const QList<qint32>& ids, const QString& icoFolder);
    bool showsFound() const { return m_found; }
    // Re-reads one row's node record (its icon stays).
    void RefreshRow(int id);
    // Re-reads the rows of these bookmarks (icons stay) and repaints them in one update;
    // IDs without a row are passed over.
    void RefreshRows(const QList<qint32>& ids);

    const TNodeData* nodeData(const QModelIndex& index) const;
    const TNodeData* nodeData(int row) const;
    int rowOfID(int id) const;
    // First row whose URL equals the text as 8-bit text without regard to case, -1 if none.
    int findURL(const QString& url) const;

    // Header click: column 0 clears the sort; the sort column again flips the direction;
    // another column becomes the sort column, ascending.
    void sortByHeader(int column);
    // Sorting menu: the column becomes the sort column and the direction flips.
    void sortFromMenu(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder; }

    // The focused cell (marker image, and the one cell a row that may not open keeps white).
    void setFocusedCell(const QModelIndex& index);
    void setListFont(const QFont& font) { m_font = font; }
    // Row images: position 0 the generic icon, then the rows' own icons, then the nine
    // rating and status images.
    const QList<QIcon>& rowImages() const { return m_images; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    void renamed(int id);
    void iconFailed(const QString& message);

private:
    void applySort();
    int iconFor(const TMyBookmark& c, int pos, TNodeData& row, const QString& icoFolder);
    QString hintOf(const TNodeData& row) const;
    struct TIDRow {
        qint32 id;
        int row;
        auto operator<=>(const TIDRow&) const = default;
    };
    // The rows of one ID, lowest first.
    std::span<const TIDRow> rowsOf(qint32 id) const;
    QString categoryTitleOf(const TNodeData& row) const;
    QIcon foundIcon(const TNodeData& row) const;
    void clearFound();
    void fillFoundRow(int row) const;
    void fillAllFound() const;

    std::function<TMyBookmark*()> m_collection;
    std::vector<TNodeData> m_rows;
    // (ID, row) of every row in order, built on demand; a fill or a sort drops it.
    mutable std::vector<TIDRow> m_rowsByID;
    mutable bool m_rowsByIDValid = false;
    QList<QIcon> m_images;
    int m_ratingBase = 0;
    int m_sortColumn = -1;
    bool m_ascending = true;
    QSet<int> m_tinted;
    int m_focusRow = -1;
    int m_focusColumn = -1;
    QFont m_font;
    bool m_found = false;
    QString m_icoFolder;                    // of the found rows' icons
    mutable QHash<qint32, QIcon> m_foundIcons; // by ID, as the rows were shown
    mutable std::vector<bool> m_unfilled;      // found rows holding only their ID yet
};

#pragma once

#include "mainwindow/node_data.h"
#include "mainwindow/tree_context.h"

#include <QColor>
#include <QModelIndex>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QTextEdit;
class QToolBar;
class QTreeView;
class TBookmarkListModel;
class TQuickSearchBox;
class TQuickSearchIndex;
struct TFontData;

// The right panel of the main window: tool bar, header, bookmark list, information panel and
// footer. The frame fills tbItem with its actions, owns pmItem and opening bookmarks, and
// reacts to the signals below.
class TBookmarkPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBookmarkPanel(TTreeContext context, QWidget* parent = nullptr);
    ~TBookmarkPanel() override;

    // Actions enabled exactly when a row is focused or selected (cmdItemEdit, cmdItemDel,
    // cmdOpen).
    void setRowActions(const QList<QAction*>& actions);

    // Rebuilds the list from the bookmarks of the current category (setting RootID), or from
    // the quick search while one is shown; leaves it empty while the collection is locked.
    void FillBookmarkList();
    // Lists every bookmark of the collection holding all words of the text (in title,
    // address, note or keywords, regardless of case and accents) with its category; an
    // empty text goes back to the current category.
    void ShowQuickSearch(const QString& text);
    // Goes back to the current category's list and empties the search field.
    void EndQuickSearch();
    bool QuickSearchShown() const { return !m_quickText.isEmpty(); }
    // Reacts to the bookmark selection: buttons and info panel.
    void UpdateBookmarkPanel();
    // ID of the first selected row, -1 when none (or on any failure).
    int SelectedBookmarkID() const;
    // IDs of every selected row, in list order (for commands on all selected rows).
    QList<int> SelectedBookmarkIDs() const;
    // Footer text: "Total : <rows>  ".
    void UpdateBookmarkCount();
    // First row whose URL equals the text (8-bit, case-insensitive), invalid if none.
    QModelIndex FindBookmarkNodeByURL(const QString& url) const;

    // Selects and focuses the row of this bookmark; false if it is not listed.
    bool SelectBookmarkByID(int id);
    // Re-reads the row of this bookmark from the collection (after a mark command).
    void RefreshBookmarkRow(int id);
    // The row's node record, nullptr for an invalid index.
    const TNodeData* NodeData(const QModelIndex& index) const;
    // Starts in-place editing of the title of the first selected row (mnuItemEdit).
    void EditSelectedTitle();

    // Header click on a column: 0 clears the sort; the same column again flips the direction.
    void SortByHeader(int column);
    // An item of mnuSorting: the column becomes the sort column, the direction flips.
    void SortFromMenu(int column);
    int sortColumn() const;          // -1 when not sorted
    Qt::SortOrder sortOrder() const;

    // The panel's part of the settings: grid lines, header bar, information panel and
    // footer, the tool bar's edge, details or list columns and the list font.
    void ApplyOptions(const TOptions& options);
    // The list font and its colour on the list and the panels; the row height follows it.
    void ApplyListFont(const TFontData& font);
    void SetShowGrids(bool show);
    // Details view shows the marker, URL, status and visits columns as well (not while
    // compact).
    void SetDetailsView(bool details);
    // The compact program mode: titles only, no tool bar.
    void SetCompact(bool compact);
    // The locked collection: tool bar disabled, info panel and header emptied.
    void SetLocked(bool locked);
    // Header text above the list (the current category title).
    void SetHeaderText(const QString& text);
    // Empties the info panel.
    void ClearInfo();
    // Appends a styled line to cItemMem; a failure becomes an error notice.
    void AppendInfoLine(const QString& text, const QColor& color, int pointSize, bool italic,
                        bool bold, bool underline);

    TBookmarkListModel* model() const { return m_model; }

    // Controls named as the frame and the tests know them.
    QToolBar* tbItem = nullptr;
    QLabel* pItemH = nullptr;
    QTreeView* cItems = nullptr;
    QWidget* pItemInfo = nullptr;
    QTextEdit* cItemMem = nullptr;
    QLabel* pItemFoot = nullptr;
    // The quick search field; the frame places it on tbItem.
    TQuickSearchBox* cQuickSearch = nullptr;

signals:
    // Double click, or a click while OpenOneClick is on: the frame opens the bookmark.
    void openBookmarkRequested(int id);
    // Click on the address column: the frame shows it in the internal browser and records
    // the visit.
    void urlClicked(int id, const QString& url);
    // Right button released over the list with a bookmark selected: the frame shows pmItem.
    void contextMenuRequested(const QPoint& globalPos);
    // The focused/selected row changed.
    void selectionChanged();
    // A bookmark title was renamed in place; the collection's Changed flag is set.
    void bookmarkRenamed(int id);
    // The list was rebuilt (the category tree recounts its count column).
    void listRebuilt();
    // A message for the user (ShowNotice): title, text, seconds.
    void noticeRequested(const QString& title, const QString& text, int seconds);

private:
    void buildLayout();
    void onClicked(const QModelIndex& index);
    void onCurrentChanged(const QModelIndex& current);
    void applyRowActions(bool enabled);
    void updateSortIndicator();
    void applyColumns();
    void fillFound();
    void selectFirstRow();

    TTreeContext m_ctx;
    TBookmarkListModel* m_model = nullptr;
    std::unique_ptr<TQuickSearchIndex> m_quickIndex;
    QString m_quickText; // the quick search shown, empty for the category's list
    QList<QAction*> m_rowActions;
    bool m_locked = false;
    bool m_details = true;
    bool m_compact = false;
};

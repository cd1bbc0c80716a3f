#pragma once

#include "mainwindow/tree_context.h"

#include <QColor>
#include <QModelIndex>
#include <QWidget>

class QAction;
class QLabel;
class QTextEdit;
class QToolBar;
class QTreeView;
class QWidget;
class TBookmarkPanel;
class TCategoryTreeModel;
struct TFontData;

// The left panel of the main window: tool bar, header, category tree, information panel and
// footer. The frame fills tbRoot with its actions, owns the popup menus and the password
// prompt, and reacts to the signals below.
class TCategoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCategoryPanel(TTreeContext context, QWidget* parent = nullptr);
    ~TCategoryPanel() override;

    // The bookmark panel this tree drives (selection fills it, the gate locks it).
    void setBookmarkPanel(TBookmarkPanel* panel);
    // Actions enabled exactly when a category is selected (cmdRootAddSub, cmdRootEdit,
    // cmdRootDel).
    void setSelectionActions(const QList<QAction*>& actions);

    // Rebuilds the tree from the collection, running the password gate first: emits
    // gateStateChanged() and, when locked, passwordRequired() and leaves the tree empty.
    void FillCategoryTree();
    // Adds the sub-categories of the node, recursively (used by FillCategoryTree).
    void AddChildCategories(const QModelIndex& node);
    // ID of the first selected category, -1 when none (or on any failure).
    int SelectedCategoryID() const;
    // Reacts to the category selection: buttons, current category, header and info panel.
    void UpdateCategoryPanel();
    // The category-selection routine: UpdateCategoryPanel, then the bookmark list.
    void ctvRootClick();
    // Footer text: "Total : <top-level categories>  ".
    void UpdateCategoryCount();
    // Appends a styled line to cRootMem; a failure becomes an error notice.
    void AppendInfoLine(const QString& text, const QColor& color, int pointSize, bool italic,
                        bool bold, bool underline);

    // Selects (and focuses) the category with this ID, expanding its parents; false if absent.
    bool SelectCategoryByID(int id);
    // Re-reads the node of this category from the collection (after a mark command).
    void RefreshCategoryNode(int id);
    // A category just added to the collection: its node goes under its parent's node, which
    // opens to show it. The rest of the tree keeps its open branches and its selection.
    void ShowNewCategory(int id);
    // A category just deleted from the collection: its node and those below it go, and its
    // neighbour (the next sibling, else the previous one, else the parent) becomes the
    // selected category, its bookmarks listed. Nothing left: nothing selected, list empty.
    void RemoveCategoryNode(int id);
    // Recounts the bookmarks shown in the count column (one pass over the collection).
    void RefreshCounts();
    // Starts in-place editing of the title of the first selected category (mnuRootEdit).
    void EditSelectedTitle();
    void CollapseAll(); // cmdColDn
    void ExpandAll();   // cmdColUp
    // The panel's part of the settings: header bar, information panel and footer, the tool
    // bar's edge, the list font and the count column.
    void ApplyOptions(const TOptions& options);
    // The list font and its colour on the tree and the panels; the row height follows it.
    void ApplyListFont(const TFontData& font);

    TGateState gateState() const { return m_gate; }
    TCategoryTreeModel* model() const { return m_model; }

    // Controls named as the frame and the tests know them.
    QToolBar* tbRoot = nullptr;
    QLabel* pRootH = nullptr;
    QTreeView* cRoots = nullptr;
    QWidget* pRootInfo = nullptr;
    QTextEdit* cRootMem = nullptr;
    QLabel* pRootFoot = nullptr;

signals:
    // After the gate decided; the frame enables or disables its menus and cmdRootAdd.
    void gateStateChanged(TGateState state);
    // The collection is locked: the frame runs the password prompt (it may call
    // FillCategoryTree again once the password is right).
    void passwordRequired();
    // Right click on the tree (the node under the mouse is selected first); not emitted
    // while locked, because the tree then has no popup menu.
    void contextMenuRequested(const QPoint& globalPos);
    // A category title was renamed in place; the collection's Changed flag is set.
    void categoryRenamed(int id);
    // Categories or bookmarks were dropped on a category; the frame refreshes the status.
    void dropDone();
    // A message for the user (ShowNotice): title, text, seconds.
    void noticeRequested(const QString& title, const QString& text, int seconds);

private:
    void buildLayout();
    void onTreeClicked();
    void onRenamed(int id);
    void onDropped(bool bookmarks);
    void selectRemembered();

    TTreeContext m_ctx;
    TCategoryTreeModel* m_model = nullptr;
    TBookmarkPanel* m_bookmarks = nullptr;
    QList<QAction*> m_selectionActions;
    TGateState m_gate = TGateState::NoPassword;
};

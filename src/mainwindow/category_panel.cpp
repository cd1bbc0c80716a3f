/*
 * Shows the categories as a tree and lets the selected one drive the bookmark panel.
 * FillCategoryTree asks the gate first and fills the model only when it is not locked. Clicks and
 * arrow keys go through UpdateCategoryPanel, which stores the selected ID in the options as
 * RootID, and then on to the bookmark list. RootID is thus the shared memory of the current
 * category and outlives a rebuild of the tree. The bookmark panel is optional, so calls to it are
 * guarded.
 */
#include "mainwindow/category_panel.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/category_tree_model.h"
#include "mainwindow/category_tree_view.h"
#include "mainwindow/elided_label.h"
#include "mainwindow/panel_tool_bar.h"
#include "mainwindow/row_height_delegate.h"
#include "mainwindow/tree_info_line.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/font_data_qt.h"
#include "store/my_bookmark.h"
#include "system/text_helpers.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace {
constexpr int kTitleColumnWidth = 175;
constexpr int kCountColumnWidth = 36;
} // namespace

TCategoryPanel::TCategoryPanel(TTreeContext context, QWidget* parent)
    : QWidget(parent), m_ctx(std::move(context))
{
    // The context has been moved into m_ctx, so only the member may be read from here on. A
    // context without options falls back to the program's own.
    if (!m_ctx.options)
        m_ctx.options = &Options();
    setObjectName(QStringLiteral("pnRoot"));
    // The model must exist before buildLayout, which hands it to the view.
    m_model = new TCategoryTreeModel(m_ctx.collection, this);
    buildLayout();
    connect(m_model, &TCategoryTreeModel::renamed, this, &TCategoryPanel::onRenamed);
}

TCategoryPanel::~TCategoryPanel() = default;

void TCategoryPanel::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbRoot = new QToolBar(this);
    tbRoot->setObjectName(QStringLiteral("tbRoot"));
    tbRoot->setIconSize(QSize(16, 16));
    pRootH = new TElidedLabel(this);
    pRootH->setObjectName(QStringLiteral("pRootH"));

    auto* view = new TCategoryTreeView(this);
    view->setObjectName(QStringLiteral("cRoots"));
    view->setCategoryModel(m_model);
    view->setItemDelegate(new TRowHeightDelegate(view));
    view->header()->setStretchLastSection(false);
    // The title column takes the width that is left over, while the count column keeps its fixed
    // width when the panel is resized.
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    view->header()->resizeSection(0, kTitleColumnWidth);
    view->header()->resizeSection(1, kCountColumnWidth);
    // The view gets a function and not a number, so it sees the RootID of the moment when it asks.
    view->setListedCategory([this] { return m_ctx.options->RootID; });
    cRoots = view;

    pRootInfo = new QWidget(this);
    pRootInfo->setObjectName(QStringLiteral("pRootInfo"));
    auto* infoLayout = new QVBoxLayout(pRootInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    cRootMem = new QTextEdit(pRootInfo);
    cRootMem->setObjectName(QStringLiteral("cRootMem"));
    cRootMem->setReadOnly(true);
    cRootMem->setMaximumHeight(96);
    infoLayout->addWidget(cRootMem);
    pRootFoot = new QLabel(this);
    pRootFoot->setObjectName(QStringLiteral("pRootFoot"));
    pRootFoot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    layout->addWidget(tbRoot);
    layout->addWidget(pRootH);
    layout->addWidget(cRoots, 1);
    layout->addWidget(pRootInfo);
    layout->addWidget(pRootFoot);

    connect(view, &QTreeView::clicked, this, &TCategoryPanel::onTreeClicked);
    // Qt's clicked signal comes from the mouse only, so moves by arrow key need a signal of their
    // own to update the panel and the list.
    connect(view, &TCategoryTreeView::arrowKeyMoved, this, &TCategoryPanel::ctvRootClick);
    connect(view, &TCategoryTreeView::contextMenuAt, this, [this](const QPoint& pos) {
        // While locked the tree has no popup menu.
        if (m_gate != TGateState::Locked)
            emit contextMenuRequested(pos);
    });
    // The IDs in the two signals are not needed; onDropped only has to know whether bookmarks or a
    // category were dropped.
    connect(view, &TCategoryTreeView::categoryDropped, this, [this](int) { onDropped(false); });
    connect(view, &TCategoryTreeView::bookmarksDropped, this, [this](const QList<int>&) { onDropped(true); });
}

void TCategoryPanel::setBookmarkPanel(TBookmarkPanel* panel)
{
    if (m_bookmarks)
        disconnect(m_bookmarks, nullptr, this, nullptr);
    m_bookmarks = panel;
    // Rebuilding the list makes the tree show its counts again, so the numbers beside the
    // categories follow changes to the bookmarks. The receiver is the model itself, not this
    // panel.
    if (m_bookmarks)
        connect(m_bookmarks, &TBookmarkPanel::listRebuilt, m_model, &TCategoryTreeModel::RefreshCounts);
}

void TCategoryPanel::setSelectionActions(const QList<QAction*>& actions)
{
    m_selectionActions = actions;
}

void TCategoryPanel::FillCategoryTree()
{
    // The tree is emptied before the gate is asked, so a locked collection leaves no titles on
    // show.
    m_model->Clear();
    const TMyBookmark* c = m_ctx.collection ? m_ctx.collection() : nullptr;
    // The state is stored before the signal goes out, so a slot that calls gateState() already
    // gets the new value. Without a collection there is nothing to lock.
    m_gate = c ? GateStateOf(*c, m_ctx.options->EnteredPassword) : TGateState::NoPassword;
    emit gateStateChanged(m_gate);
    if (m_gate == TGateState::Locked) {
        cRootMem->clear();
        if (m_bookmarks)
            m_bookmarks->SetLocked(true);
        UpdateCategoryCount();
        // This stays the last step of the locked branch: a slot may call FillCategoryTree again
        // from within the signal, and any work after it would run on top of the new tree.
        emit passwordRequired();
        return;
    }
    if (m_bookmarks)
        m_bookmarks->SetLocked(false);
    m_model->Fill();
    // Selecting moves only the cursor in the tree. Whoever calls FillCategoryTree must refresh the
    // information panel and the bookmark list as well, as onDropped does.
    selectRemembered();
    UpdateCategoryCount();
    cRoots->setColumnHidden(1, !m_ctx.options->ShowItemCount);
}

void TCategoryPanel::selectRemembered()
{
    if (m_ctx.options->RememberCursor)
        SelectCategoryByID(m_ctx.options->RootID);
}

void TCategoryPanel::AddChildCategories(const QModelIndex& node)
{
    m_model->AddChildCategories(node);
}

int TCategoryPanel::SelectedCategoryID() const
{
    try {
        const QModelIndexList rows = cRoots->selectionModel()->selectedRows(0);
        // A node that is no longer in the model gives -1 in the same way as an empty selection.
        if (rows.isEmpty())
            return -1;
        const TNodeData* node = m_model->nodeData(rows.first());
        return node ? node->ID : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

void TCategoryPanel::UpdateCategoryPanel()
{
    const QModelIndexList rows = cRoots->selectionModel()->selectedRows(0);
    const bool selected = !rows.isEmpty();
    for (QAction* action : std::as_const(m_selectionActions))
        action->setEnabled(selected);
    // Without a selection RootID, the header and the information text stay as they are; only the
    // actions and the bookmark panel are updated.
    if (selected) {
        cRootMem->clear();
        if (const TNodeData* node = m_model->nodeData(rows.first()))
            m_ctx.options->RootID = node->ID;
        const TMyBookmark* c = m_ctx.collection ? m_ctx.collection() : nullptr;
        // The record is looked up by ID, as its position in the collection can change. If it is
        // not found, the information panel stays cleared.
        const int pos = c ? c->IndexOfID(m_ctx.options->RootID) : -1;
        if (pos >= 0) {
            const TMyBookmarkItem& item = c->Items(pos);
            if (m_bookmarks)
                m_bookmarks->SetHeaderText(ThroughSystemCodePage(item.Title));
            AppendInfoLine(item.Title, QColor(0x99, 0x00, 0x33), 8, false, true, true);
            AppendInfoLine(item.Note, QColor(0x00, 0x99, 0x33), 8, false, false, false);
            AppendInfoLine(item.Keywords, QColor(0x33, 0x00, 0x99), 8, false, false, false);
        }
    }
    if (m_bookmarks)
        m_bookmarks->UpdateBookmarkPanel();
}

void TCategoryPanel::AppendInfoLine(const QString& text, const QColor& color, int pointSize,
                                    bool italic, bool bold, bool underline)
{
    // The leading :: picks the free function. Without it the name would mean this member, which
    // takes no text widget.
    try {
        ::AppendInfoLine(cRootMem, text, color, pointSize, italic, bold, underline);
    } catch (const std::exception& e) {
        emit noticeRequested(StateText("Error"), QString::fromLocal8Bit(e.what()), 4);
    }
}

void TCategoryPanel::ctvRootClick()
{
    if (!m_ctx.collection || !m_ctx.collection())
        return;
    // This comes before the list is filled, so that RootID already names the selected category.
    UpdateCategoryPanel();
    if (m_bookmarks)
        m_bookmarks->FillBookmarkList();
}

void TCategoryPanel::UpdateCategoryCount()
{
    // Sub-categories are not counted: two top-level categories with ten below them give a total of
    // 2.
    pRootFoot->setText(LabelValue(CommonText("Total"), m_model->topLevelCount()) + QStringLiteral("  "));
}

bool TCategoryPanel::SelectCategoryByID(int id)
{
    // An unknown ID leaves the selection untouched, and the caller learns of it from the result.
    // On success neither RootID nor the bookmark list is updated here; RemoveCategoryNode follows
    // up with ctvRootClick for that.
    const QModelIndex index = m_model->indexOfID(id);
    if (!index.isValid())
        return false;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        cRoots->expand(p);
    cRoots->setCurrentIndex(index);
    cRoots->scrollTo(index);
    return true;
}

void TCategoryPanel::RefreshCategoryNode(int id)
{
    m_model->RefreshNode(id);
}

void TCategoryPanel::ShowNewCategory(int id)
{
    // The result is invalid when the model took no node, for example because the parent is not in
    // the tree or the category is already there.
    const QModelIndex index = m_model->InsertCategoryNode(id);
    if (!index.isValid())
        return;
    if (index.parent().isValid())
        cRoots->expand(index.parent());
    cRoots->scrollTo(index);
}

void TCategoryPanel::RemoveCategoryNode(int id)
{
    const QModelIndex index = m_model->indexOfID(id);
    if (!index.isValid())
        return;
    // The neighbour is found while the node is still in place and kept as an ID, because rows
    // shift when the node goes. With siblings in rows 0, 1 and 2, removing row 1 picks the one in
    // row 2, and removing row 2 picks the one in row 1. An only child gives its parent, and a lone
    // top-level category leaves -1.
    int neighbour = -1;
    for (const QModelIndex& candidate :
         {index.siblingAtRow(index.row() + 1), index.siblingAtRow(index.row() - 1), index.parent()}) {
        if (const TNodeData* node = m_model->nodeData(candidate)) {
            neighbour = node->ID;
            break;
        }
    }
    m_model->RemoveCategoryNode(id);
    // Qt may move the current row by itself when rows are removed, so that selection is dropped
    // before the chosen neighbour is selected.
    cRoots->clearSelection();
    if (!SelectCategoryByID(neighbour)) {
        // The list must not go on showing the members of a category that is gone.
        m_ctx.options->RootID = -1;
        if (m_bookmarks)
            m_bookmarks->SetHeaderText({});
    }
    // Needed in both cases: it stores the neighbour as the current category, or refills the list
    // after RootID was set to -1.
    ctvRootClick();
}

void TCategoryPanel::RefreshCounts()
{
    m_model->RefreshCounts();
}

void TCategoryPanel::EditSelectedTitle()
{
    const QModelIndexList rows = cRoots->selectionModel()->selectedRows(0);
    if (!rows.isEmpty())
        cRoots->edit(rows.first());
}

void TCategoryPanel::CollapseAll()
{
    cRoots->collapseAll();
}

void TCategoryPanel::ExpandAll()
{
    cRoots->expandAll();
}

void TCategoryPanel::ApplyOptions(const TOptions& options)
{
    pRootH->setVisible(options.ShowCatHeader);
    pRootInfo->setVisible(options.ShowCatInfo);
    pRootFoot->setVisible(options.ShowCatInfo);
    // The tool bar's style depends on whether the header bar is shown beneath it.
    StylePanelToolBar(*tbRoot, options.ShowCatHeader);
    ApplyListFont(options.ListFont);
    cRoots->setColumnHidden(1, !options.ShowItemCount);
}

void TCategoryPanel::ApplyListFont(const TFontData& font)
{
    // The casts give the list a single element type; the controls are of different classes, and
    // the loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(cRoots), static_cast<QWidget*>(cRootMem),
                       static_cast<QWidget*>(pRootInfo), static_cast<QWidget*>(pRootFoot),
                       static_cast<QWidget*>(pRootH)})
        ApplyFontData(*w, font);
    // The font is read back from the tree after the loop has set it. The model needs it as the
    // base for marked rows, and the row height is worked out from its point size.
    m_model->setListFont(cRoots->font());
    if (auto* delegate = qobject_cast<TRowHeightDelegate*>(cRoots->itemDelegate()))
        delegate->setRowHeight(TRowHeightDelegate::RowHeightFor(cRoots->font().pointSize()));
    // The row heights have changed, so the view has to lay out its items again.
    cRoots->doItemsLayout();
}

void TCategoryPanel::onTreeClicked()
{
    UpdateCategoryPanel();
    if (m_bookmarks)
        m_bookmarks->FillBookmarkList();
}

void TCategoryPanel::onRenamed(int id)
{
    emit categoryRenamed(id);
}

void TCategoryPanel::onDropped(bool bookmarks)
{
    // After the drop of a category the tree is not rebuilt, so its open branches stay open.
    if (bookmarks) {
        // The members moved: rebuild the tree and show the current category's list again.
        FillCategoryTree();
        // With RememberCursor off the rebuilt tree has no selection. UpdateCategoryPanel then
        // leaves RootID alone, so the current category stays the same.
        ctvRootClick();
    }
    emit dropDone();
}

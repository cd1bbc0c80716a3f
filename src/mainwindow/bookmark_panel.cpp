/*
 * Assembles the bookmark side of the main window: tool bar, header label, list, info text and
 * footer around one list model. FillBookmarkList is the central path: it picks category or quick
 * search, refills the model, then fits the columns, selects the first row and refreshes buttons,
 * info and count, in that order, because the later steps read the new rows. User input comes back
 * as signals that carry bookmark IDs, so the owner does the opening and the menus. The lock flag
 * and the search text decide what a refill may show.
 */
#include "mainwindow/bookmark_panel.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_list_view.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/elided_label.h"
#include "mainwindow/panel_tool_bar.h"
#include "mainwindow/quick_search_box.h"
#include "mainwindow/row_height_delegate.h"
#include "mainwindow/tree_info_line.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/font_data_qt.h"
#include "store/my_bookmark.h"
#include "store/quick_search.h"
#include "system/status_text.h"
#include "system/text_helpers.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

using Col = TBookmarkListModel::Column;

constexpr int kVisitsWidth = 60;

// Widens the status and visit columns to their texts in the list's font and language.
void FitColumns(QTreeView& list, const TBookmarkListModel& model)
{
    // Room for the icon, the cell's margins and the header's sort arrow.
    constexpr int kStatusIcon = 16 + 4;
    // These are pixel allowances added to measured text. A header text 40 wide asks for 40 + 16 +
    // 14 = 70, a status text 60 wide for 60 + 20 + 16 = 96, and the larger one becomes the column
    // width.
    constexpr int kPadding = 16;
    constexpr int kSortArrow = 14;
    const QFontMetrics cells(list.font());
    const QFontMetrics heads(list.header()->font());
    const auto headWidth = [&](int column) {
        const QString title = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return heads.horizontalAdvance(title) + kPadding + kSortArrow;
    };
    int status = headWidth(Col::Status);
    // Only these sample codes are measured, so a longer text for another code does not widen the
    // column.
    for (int code : {200, 404, -1, int(StatusChecking), 301, 302, 403, StatusTimedOut, StatusRefused, StatusReset,
                     StatusNameNotResolved, StatusCertificate, StatusHostNotAnswering})
        status = std::max(status, cells.horizontalAdvance(StatusText(code)) + kStatusIcon + kPadding);
    QHeaderView* header = list.header();
    header->resizeSection(Col::Status, status);
    // kVisitsWidth is the lower bound: a header text 20 wide asks for 50, and the column stays at
    // 60.
    header->resizeSection(Col::Visits, std::max(kVisitsWidth, headWidth(Col::Visits)));
}

} // namespace

TBookmarkPanel::TBookmarkPanel(TTreeContext context, QWidget* parent)
    : QWidget(parent), m_ctx(std::move(context)), m_quickIndex(std::make_unique<TQuickSearchIndex>())
{
    // Later code dereferences m_ctx.options without a check, so a null pointer is replaced by the
    // global options here.
    if (!m_ctx.options)
        m_ctx.options = &Options();
    setObjectName(QStringLiteral("pnItem"));
    // The model must exist before buildLayout, which hands it to the view and connects to the
    // selection model that results.
    m_model = new TBookmarkListModel(m_ctx.collection, this);
    buildLayout();
    connect(m_model, &TBookmarkListModel::renamed, this, &TBookmarkPanel::bookmarkRenamed);
    connect(m_model, &TBookmarkListModel::iconFailed, this, [this](const QString& message) {
        emit noticeRequested(StateText("Error"), message, 4);
    });
}

TBookmarkPanel::~TBookmarkPanel() = default;

void TBookmarkPanel::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbItem = new QToolBar(this);
    tbItem->setObjectName(QStringLiteral("tbItem"));
    tbItem->setIconSize(QSize(16, 16));
    pItemH = new TElidedLabel(this);
    pItemH->setObjectName(QStringLiteral("pItemH"));

    auto* view = new TBookmarkListView(this);
    view->setObjectName(QStringLiteral("cItems"));
    // The header gets its sections from the model, so this must come before the sizes and resize
    // modes below, which address sections by column number.
    view->setModel(m_model);
    view->setItemDelegate(new TRowHeightDelegate(view));
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(18);
    header->resizeSection(Col::Marker, 18);
    header->resizeSection(Col::Rating, 18);
    // Fixed only stops the user from dragging the section; resizeSection in code still works.
    header->setSectionResizeMode(Col::Marker, QHeaderView::Fixed);
    header->setSectionResizeMode(Col::Rating, QHeaderView::Fixed);
    header->resizeSection(Col::Title, 276);
    header->setSectionResizeMode(Col::Title, QHeaderView::Stretch);
    header->resizeSection(Col::URL, 160);
    // Title and address share the free width: an address cut short is no use either.
    header->setSectionResizeMode(Col::URL, QHeaderView::Stretch);
    header->resizeSection(Col::Status, 80);
    header->resizeSection(Col::Visits, kVisitsWidth);
    header->resizeSection(Col::Category, 120);
    view->setColumnHidden(Col::Description, true);
    view->setColumnHidden(Col::Keywords, true);
    view->setColumnHidden(Col::Category, true);
    cItems = view;

    cQuickSearch = new TQuickSearchBox(this);
    connect(cQuickSearch, &TQuickSearchBox::searchRequested, this, &TBookmarkPanel::ShowQuickSearch);
    connect(cQuickSearch, &TQuickSearchBox::listRequested, cItems, qOverload<>(&QWidget::setFocus));
    connect(cQuickSearch, &TQuickSearchBox::entered, this, [this] {
        // The search texts are made while the user starts typing, not on the first key.
        if (const TMyBookmark* c = m_ctx.collection ? m_ctx.collection() : nullptr; c && !m_locked)
            m_quickIndex->Update(*c);
    });

    pItemInfo = new QWidget(this);
    pItemInfo->setObjectName(QStringLiteral("pItemInfo"));
    auto* infoLayout = new QVBoxLayout(pItemInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    cItemMem = new QTextEdit(pItemInfo);
    cItemMem->setObjectName(QStringLiteral("cItemMem"));
    cItemMem->setReadOnly(true);
    cItemMem->setMaximumHeight(96);
    infoLayout->addWidget(cItemMem);
    pItemFoot = new QLabel(this);
    pItemFoot->setObjectName(QStringLiteral("pItemFoot"));
    pItemFoot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    layout->addWidget(tbItem);
    layout->addWidget(pItemH);
    layout->addWidget(cItems, 1);
    layout->addWidget(pItemInfo);
    layout->addWidget(pItemFoot);

    connect(header, &QHeaderView::sectionClicked, this, &TBookmarkPanel::SortByHeader);
    connect(view, &QTreeView::clicked, this, &TBookmarkPanel::onClicked);
    connect(view, &QTreeView::doubleClicked, this, [this](const QModelIndex&) {
        emit openBookmarkRequested(SelectedBookmarkID());
    });
    connect(view, &TBookmarkListView::enterPressed, this, [this] { emit openBookmarkRequested(SelectedBookmarkID()); });
    // The menu is requested only with a bookmark selected, so a right click on an empty list does
    // nothing.
    connect(view, &TBookmarkListView::rightButtonReleased, this, [this](const QPoint& pos) {
        if (SelectedBookmarkID() > 0)
            emit contextMenuRequested(pos);
    });
    // The selection model was created by setModel above. Giving the view another model later would
    // replace it, and this connection would have to be made again.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
}

// Only stores the list. The enabled state follows at the next UpdateBookmarkPanel or
// SetLocked(true).
void TBookmarkPanel::setRowActions(const QList<QAction*>& actions)
{
    m_rowActions = actions;
}

// Rebuilds the list for the current state, so callers need only change the options, the lock or
// the search text first. listRebuilt is emitted after a real fill, not when the list is merely
// emptied.
void TBookmarkPanel::FillBookmarkList()
{
    const TMyBookmark* c = m_ctx.collection ? m_ctx.collection() : nullptr;
    // The null test must come first, because GateStateOf takes the collection by reference. Either
    // lock, the panel's own flag or the category gate, leaves the list empty.
    if (!c || m_locked
        || GateStateOf(*c, m_ctx.options->EnteredPassword) == TGateState::Locked) {
        m_model->Clear();
        UpdateBookmarkPanel();
        return;
    }
    // A search takes precedence over the category, so a refill during a search runs the search
    // again. fillFound does its own follow-up steps and emits listRebuilt itself.
    if (QuickSearchShown()) {
        fillFound();
        return;
    }
    m_model->Fill(m_ctx.options->RootID, m_ctx.options->icoFolder);
    // Back from a quick search the header names the category again.
    const int category = c->IndexOfID(m_ctx.options->RootID);
    pItemH->setText(category >= 0 ? ThroughSystemCodePage(c->Items(category).Title) : QString());
    applyColumns();
    // The selection must be set before UpdateBookmarkPanel, which reads the current row to fill
    // the info text and switch the buttons.
    selectFirstRow();
    // The buttons and the info panel follow the rebuilt list, not the rows it replaced.
    UpdateBookmarkPanel();
    UpdateBookmarkCount();
    emit listRebuilt();
}

void TBookmarkPanel::selectFirstRow()
{
    if (m_model->rowCount() == 0)
        return;
    const QModelIndex first = m_model->index(0, Col::Title);
    cItems->setCurrentIndex(first);
    // In extended selection mode setCurrentIndex alone may select according to the keys held down.
    // This call leaves exactly the one whole row selected, which selectedRows needs in order to
    // report it.
    cItems->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TBookmarkPanel::ShowQuickSearch(const QString& text)
{
    // A text in which the index finds no words is stored as an empty string, the same value
    // EndQuickSearch uses to leave a search.
    m_quickText = m_quickIndex->WordsOf(text).isEmpty() ? QString() : text;
    FillBookmarkList();
}

void TBookmarkPanel::EndQuickSearch()
{
    cQuickSearch->Reset();
    // The rebuild is skipped when no search is shown, so the category list then keeps its
    // selection.
    if (QuickSearchShown())
        ShowQuickSearch(QString());
}

// Expects FillBookmarkList to have checked the collection and the locks, since it calls and
// dereferences m_ctx.collection without a test.
void TBookmarkPanel::fillFound()
{
    const TMyBookmark* c = m_ctx.collection();
    m_model->FillFound(m_quickIndex->FindIDs(*c, m_quickText), m_ctx.options->icoFolder);
    // The header says what the list shows now: the search and its hits, not the category.
    pItemH->setText(ActionText("Quick search") + QStringLiteral(": \"") + m_quickText.trimmed() + QStringLiteral("\" \u2014 ")
                    + FormatText(StringsText("%s found"), QString::number(m_model->rowCount())));
    applyColumns();
    selectFirstRow();
    UpdateBookmarkPanel();
    UpdateBookmarkCount();
    emit listRebuilt();
}

void TBookmarkPanel::UpdateBookmarkPanel()
{
    // The current row decides what is shown; the first selected row stands in only when there is
    // no current one.
    QModelIndex row = cItems->currentIndex();
    if (!row.isValid()) {
        const QModelIndexList selected = cItems->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            row = selected.first();
    }
    const TNodeData* node = m_model->nodeData(row);
    // This runs before the early returns below, so the buttons are switched off as well when there
    // is no row.
    applyRowActions(node != nullptr);
    cItemMem->clear();
    const TMyBookmark* c = m_ctx.collection ? m_ctx.collection() : nullptr;
    if (!node || !c || node->ID < 0)
        return;
    // The texts come from the collection, not from the row's record. A bookmark that is no longer
    // there leaves the info text empty.
    const int pos = c->IndexOfID(node->ID);
    if (pos < 0)
        return;
    const TMyBookmarkItem& item = c->Items(pos);
    AppendInfoLine(item.Title, QColor(0x99, 0x00, 0x33), 8, false, true, false);
    AppendInfoLine(item.URL, QColor(0x00, 0x00, 0x99), 8, false, true, true);
    AppendInfoLine(item.Note, QColor(0x00, 0x99, 0x33), 6, false, false, false);
    AppendInfoLine(item.Keywords, QColor(0x33, 0x00, 0x99), 6, false, false, false);
}

void TBookmarkPanel::applyRowActions(bool enabled)
{
    for (QAction* action : std::as_const(m_rowActions))
        action->setEnabled(enabled);
}

void TBookmarkPanel::AppendInfoLine(const QString& text, const QColor& color, int pointSize,
                                    bool italic, bool bold, bool underline)
{
    // A failure on one line becomes a notice, and the caller goes on with the remaining lines. The
    // :: prefix is needed because this method hides the free function of the same name.
    try {
        ::AppendInfoLine(cItemMem, text, color, pointSize, italic, bold, underline);
    } catch (const std::exception& e) {
        emit noticeRequested(StateText("Error"), QString::fromLocal8Bit(e.what()), 4);
    }
}

// Gives the ID of the topmost selected row, or -1 when there is none or an exception occurs.
// selectedRows promises no order, so the minimum is searched: rows 7, 3 and 5 give row 3. With
// nothing selected the code relies on nodeData returning null for row -1.
int TBookmarkPanel::SelectedBookmarkID() const
{
    try {
        const QModelIndexList rows = cItems->selectionModel()->selectedRows();
        int first = -1;
        for (const QModelIndex& index : rows) {
            if (first < 0 || index.row() < first)
                first = index.row();
        }
        const TNodeData* node = m_model->nodeData(first);
        return node ? node->ID : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

QList<int> TBookmarkPanel::SelectedBookmarkIDs() const
{
    QList<int> rows;
    for (const QModelIndex& index : cItems->selectionModel()->selectedRows())
        rows.append(index.row());
    // Sorting the row numbers gives the IDs in the order seen on screen, not in the order they
    // were selected.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int row : rows) {
        if (const TNodeData* node = m_model->nodeData(row))
            ids.append(node->ID);
    }
    return ids;
}

void TBookmarkPanel::UpdateBookmarkCount()
{
    pItemFoot->setText(LabelValue(CommonText("Total"), m_model->rowCount()) + QStringLiteral("  "));
}

QModelIndex TBookmarkPanel::FindBookmarkNodeByURL(const QString& url) const
{
    const int row = m_model->findURL(url);
    return row < 0 ? QModelIndex() : m_model->index(row, Col::Title);
}

// Works only within the rows now listed. If the ID has no row, the result is false and the
// selection stays as it was.
bool TBookmarkPanel::SelectBookmarkByID(int id)
{
    const int row = m_model->rowOfID(id);
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, Col::Title);
    cItems->setCurrentIndex(index);
    cItems->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    cItems->scrollTo(index);
    return true;
}

void TBookmarkPanel::RefreshBookmarkRow(int id)
{
    m_model->RefreshRow(id);
}

const TNodeData* TBookmarkPanel::NodeData(const QModelIndex& index) const
{
    return m_model->nodeData(index);
}

void TBookmarkPanel::EditSelectedTitle()
{
    // Asking for the Title column yields indexes in the cell to be edited. With several rows
    // selected, the topmost one is edited.
    const QModelIndexList rows = cItems->selectionModel()->selectedRows(Col::Title);
    if (rows.isEmpty())
        return;
    QModelIndex first = rows.first();
    for (const QModelIndex& index : rows) {
        if (index.row() < first.row())
            first = index;
    }
    // The view has its edit triggers switched off, so editing starts through this explicit call.
    cItems->edit(first.siblingAtColumn(Col::Title));
}

void TBookmarkPanel::SortByHeader(int column)
{
    m_model->sortByHeader(column);
    updateSortIndicator();
}

void TBookmarkPanel::SortFromMenu(int column)
{
    m_model->sortFromMenu(column);
    updateSortIndicator();
}

// The model owns the sort state and the header only mirrors it, so this must follow each change of
// sort. A sort column of -1 means unsorted and hides the arrow.
void TBookmarkPanel::updateSortIndicator()
{
    QHeaderView* header = cItems->header();
    header->setSortIndicatorShown(m_model->sortColumn() >= 0);
    if (m_model->sortColumn() >= 0)
        header->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
}

int TBookmarkPanel::sortColumn() const
{
    return m_model->sortColumn();
}

Qt::SortOrder TBookmarkPanel::sortOrder() const
{
    return m_model->sortOrder();
}

void TBookmarkPanel::ApplyOptions(const TOptions& options)
{
    SetShowGrids(options.ShowGrids);
    pItemH->setVisible(options.ShowBkmHeader);
    pItemInfo->setVisible(options.ShowBkmInfo);
    pItemFoot->setVisible(options.ShowBkmInfo);
    StylePanelToolBar(*tbItem, options.ShowBkmHeader);
    SetDetailsView(options.ListView);
    ApplyListFont(options.ListFont);
}

void TBookmarkPanel::ApplyListFont(const TFontData& font)
{
    for (QWidget* w : {static_cast<QWidget*>(cItems), static_cast<QWidget*>(cItemMem),
                       static_cast<QWidget*>(pItemInfo), static_cast<QWidget*>(pItemFoot),
                       static_cast<QWidget*>(pItemH)})
        ApplyFontData(*w, font);
    // The model and the row height take the font back from the widget, so they use what
    // ApplyFontData actually produced there.
    m_model->setListFont(cItems->font());
    if (auto* delegate = qobject_cast<TRowHeightDelegate*>(cItems->itemDelegate()))
        delegate->setRowHeight(TRowHeightDelegate::RowHeightFor(cItems->font().pointSize()));
    FitColumns(*cItems, *m_model);
    // With uniform row heights the view keeps one height for all rows, and a new layout makes it
    // take up the delegate's new one.
    cItems->doItemsLayout();
}


void TBookmarkPanel::SetShowGrids(bool show)
{
    // The cast holds because buildLayout puts a TBookmarkListView into cItems.
    static_cast<TBookmarkListView*>(cItems)->setShowGrids(show);
}

void TBookmarkPanel::SetDetailsView(bool details)
{
    m_details = details;
    applyColumns();
}

// Compact mode overrides the details setting without changing it, so leaving compact mode brings
// the chosen columns back.
void TBookmarkPanel::SetCompact(bool compact)
{
    m_compact = compact;
    tbItem->setVisible(!compact);
    applyColumns();
}

// Must run after each fill, since showsFound can change with it. With details on and compact on,
// 'details' is false and the four columns are hidden; the category column depends on the search
// alone.
void TBookmarkPanel::applyColumns()
{
    const bool details = m_details && !m_compact;
    for (int column : {Col::Marker, Col::URL, Col::Status, Col::Visits})
        cItems->setColumnHidden(column, !details);
    const bool found = m_model->showsFound();
    cItems->setColumnHidden(Col::Category, !found);
    // Found rows share the free width between title and category, so neither is squeezed away.
    cItems->header()->setSectionResizeMode(Col::Category, found ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TBookmarkPanel::SetLocked(bool locked)
{
    // The flag is set before anything is cleared, so a refill started in between would take the
    // locked path. Unlocking does not refill the list; FillBookmarkList has to be called for that.
    m_locked = locked;
    tbItem->setEnabled(!locked);
    if (locked) {
        // Nothing of a locked collection stays on screen.
        m_quickText.clear();
        cQuickSearch->Reset();
        m_model->Clear();
        ClearInfo();
        pItemH->clear();
        applyRowActions(false);
    }
}

void TBookmarkPanel::SetHeaderText(const QString& text)
{
    pItemH->setText(text);
}

void TBookmarkPanel::ClearInfo()
{
    cItemMem->clear();
}

void TBookmarkPanel::onClicked(const QModelIndex& index)
{
    // Clicking the row that is already current causes no currentChanged, so the info text and the
    // buttons are refreshed here as well.
    if (m_model->nodeData(cItems->currentIndex()))
        UpdateBookmarkPanel();
    if (index.column() == Col::URL) {
        const int id = SelectedBookmarkID();
        // The row is looked up again by its ID to reach its URL, and nothing is emitted if no such
        // row is listed.
        if (const TNodeData* node = m_model->nodeData(m_model->rowOfID(id)); node && id >= 0)
            emit urlClicked(id, node->URL.trimmed());
    }
    if (m_ctx.options->OpenOneClick)
        emit openBookmarkRequested(SelectedBookmarkID());
}

void TBookmarkPanel::onCurrentChanged(const QModelIndex& current)
{
    // The model learns the focused cell first, so slots of selectionChanged already find it up to
    // date. This path also covers moves by keyboard and by code.
    m_model->setFocusedCell(current);
    emit selectionChanged();
}

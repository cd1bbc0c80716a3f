/*
 * Lets the user pick one category from a tree and reports its ID. The nodes live in
 * TCategoryTreeModel, and TUnmarkedTree sits between that model and the view, so every index the
 * view hands out belongs to the proxy. Reading the selection maps proxy to source, and setting it
 * maps source to proxy. The constructor does not fill the tree; FillCategoryTree does, and may
 * then restore the stored category through SelectCategoryByID.
 */
#include "dialogs/frm_root_ex.h"

#include "dialogs/dialog_buttons.h"
#include "mainwindow/category_tree_model.h"
#include "mainwindow/row_height_delegate.h"
#include "settings/options.h"
#include "settings/ui/font_data_qt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The chooser shows titles, counts and icons, but not the marks of the main tree.
class TUnmarkedTree : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // An empty QVariant means the item has no font or colour of its own, so the view's font
        // and palette apply. Column 1 still passes its values through.
        if (index.column() == 0 && (role == Qt::FontRole || role == Qt::ForegroundRole))
            return {};
        return QIdentityProxyModel::data(index, role);
    }

    // Masks bits out of the source flags instead of building a new set, so the remaining flags,
    // such as enabled and selectable, stay as the source gives them.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QIdentityProxyModel::flags(index)
               & ~(Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    }
};

} // namespace

TfrmRootEx::TfrmRootEx(std::function<TMyBookmark*()> collection, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRootEx"));
    lSelect = new QLabel(QStringLiteral("Select category :"), this);
    lSelect->setObjectName(QStringLiteral("lSelect"));

    FModel = new TCategoryTreeModel(std::move(collection), this);
    auto* proxy = new TUnmarkedTree(this);
    proxy->setSourceModel(FModel);
    cRoots = new QTreeView(this);
    cRoots->setObjectName(QStringLiteral("cRoots"));
    cRoots->setModel(proxy);
    cRoots->setHeaderHidden(true);
    cRoots->setUniformRowHeights(true);
    cRoots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cRoots->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate, so the delegate gets the view as its parent
    // to be deleted with it.
    cRoots->setItemDelegate(new TRowHeightDelegate(cRoots));
    cRoots->setIconSize(QSize(16, 16));
    QHeaderView* header = cRoots->header();
    header->setStretchLastSection(false);
    // Per-section settings need sections that exist, so they must come after setModel. The widths
    // add up to 361 + 36 = 397 pixels, which fits the fixed dialog width of 440.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(0, 361);
    header->resizeSection(1, 36);
    lSelect->setBuddy(cRoots);

    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdOk->setText(QStringLiteral("OK"));
    cmdCancel = made.Cancel;
    cmdCancel->setText(QStringLiteral("Cancel"));
    connect(cRoots, &QTreeView::doubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSelect);
    layout->addWidget(cRoots, 1);
    layout->addLayout(buttons);
    setFixedSize(440, 420);
}

void TfrmRootEx::FillCategoryTree()
{
    FModel->Clear();
    FModel->Fill();
    // A RootID that is no longer in the tree is passed over silently, because the result of the
    // selection is ignored.
    if (Options().RememberCursor)
        SelectCategoryByID(Options().RootID);
}

// The order matters: the font is applied to the view first, then read back from it for the model
// and the row height, and the rows are laid out last.
void TfrmRootEx::ApplyListFont(const TFontData& font)
{
    ApplyFontData(*cRoots, font);
    FModel->setListFont(cRoots->font());
    if (auto* delegate = qobject_cast<TRowHeightDelegate*>(cRoots->itemDelegate()))
        delegate->setRowHeight(TRowHeightDelegate::RowHeightFor(cRoots->font().pointSize()));
    cRoots->doItemsLayout();
}

void TfrmRootEx::SetShowItemCount(bool show)
{
    cRoots->setColumnHidden(1, !show);
}

int TfrmRootEx::SelectedCategoryID() const
{
    const QModelIndexList rows = cRoots->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return -1;
    const auto* proxy = static_cast<const QIdentityProxyModel*>(cRoots->model());
    const TNodeData* node = FModel->nodeData(proxy->mapToSource(rows.first()));
    // -1 stands both for no selected row and for a row without node data.
    return node ? node->ID : -1;
}

bool TfrmRootEx::SelectCategoryByID(int id)
{
    const QModelIndex source = FModel->indexOfID(id);
    if (!source.isValid())
        return false;
    const auto* proxy = static_cast<const QIdentityProxyModel*>(cRoots->model());
    const QModelIndex index = proxy->mapFromSource(source);
    // Expands from the direct parent up to the top level, where the parent index turns invalid.
    // The item itself is left as it is.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        cRoots->expand(parent);
    cRoots->setCurrentIndex(index);
    // Selects the whole row, because selectedRows in SelectedCategoryID counts a row only when all
    // its columns are selected.
    cRoots->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    cRoots->scrollTo(index);
    return true;
}

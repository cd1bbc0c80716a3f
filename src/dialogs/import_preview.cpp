/*
 * Turns an imported tree into the items of a read-only tree widget. Items builds them recursively,
 * and both Show methods replace whatever was shown before; ShowUnderRoot also adds a labelled root
 * and the link addresses.
 */
#include "dialogs/import_preview.h"

#include "exchange/imported_tree.h"
#include "mainwindow/icon_images.h"

namespace {

QString LabelWithAddress(const TImportedNode& node)
{
    return node.URL.isEmpty() ? node.Title : node.Title + QStringLiteral(" (") + node.URL + QLatin1Char(')');
}

// Items are built apart from the tree and joined to it at the end: a view told of every
// item one by one takes many times longer for a large source.
QList<QTreeWidgetItem*> Items(const TImportedNode& folder, bool withAddresses)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(folder.Children.size()));
    for (const TImportedNode& child : folder.Children) {
        // Created without a parent, so it has no owner until it is added to its folder's item or
        // to the tree.
        auto* item = new QTreeWidgetItem;
        item->setText(0, withAddresses ? LabelWithAddress(child) : child.Title);
        item->setIcon(0, TImportPreview::ImportImages().at(child.IsFolder ? TImportPreview::FolderImage
                                                                            : TImportPreview::LinkImage));
        // The depth of recursion equals the nesting of the folders. Children of a node not marked
        // as a folder are not shown.
        if (child.IsFolder)
            item->addChildren(Items(child, withAddresses));
        items.append(item);
    }
    return items;
}

} // namespace

TImportPreview::TImportPreview(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

const QList<QIcon>& TImportPreview::ImportImages()
{
    // Built at the first call and then shared by all previews. The order must match FolderImage
    // and LinkImage, which serve as positions in this list.
    static const QList<QIcon> images{CategoryImages().at(0), GenericBookmarkIcon()};
    return images;
}

void TImportPreview::ShowContents(const TImportedNode& top)
{
    clear();
    // The top node itself gets no item; its children become the top level.
    addTopLevelItems(Items(top, false));
}

void TImportPreview::ShowUnderRoot(const TImportedNode& top, const QString& rootLabel)
{
    clear();
    auto* root = new QTreeWidgetItem;
    root->setText(0, rootLabel);
    root->setIcon(0, ImportImages().at(FolderImage));
    root->addChildren(Items(top, true));
    addTopLevelItem(root);
    // Expanding has no effect on an item outside a tree, so this must follow addTopLevelItem.
    root->setExpanded(true);
}

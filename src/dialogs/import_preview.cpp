#include "dialogs/import_preview.h"

#include "exchange/imported_tree.h"
#include "mainwindow/icon_images.h"

#include <QHeaderView>

namespace {

QString LabelWithAddress(const TImportedNode& node)
{
    return node.URL.isEmpty() ? node.Title : node.Title + QStringLiteral(" (") + node.URL + QLatin1Char(')');
}

void AddChildren(QTreeWidgetItem* parent, const TImportedNode& folder, bool withAddresses)
{
    for (const TImportedNode& child : folder.Children) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, withAddresses ? LabelWithAddress(child) : child.Title);
        item->setIcon(0, TImportPreview::ImportImages().at(child.IsFolder ? TImportPreview::FolderImage
                                                                            : TImportPreview::LinkImage));
        if (child.IsFolder)
            AddChildren(item, child, withAddresses);
    }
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
    // Long titles and addresses scroll sideways rather than being cut off.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
}

const QList<QIcon>& TImportPreview::ImportImages()
{
    static const QList<QIcon> images{CategoryImages().at(0), GenericBookmarkIcon()};
    return images;
}

void TImportPreview::ShowContents(const TImportedNode& top)
{
    clear();
    AddChildren(invisibleRootItem(), top, false);
}

void TImportPreview::ShowUnderRoot(const TImportedNode& top, const QString& rootLabel)
{
    clear();
    auto* root = new QTreeWidgetItem(this);
    root->setText(0, rootLabel);
    root->setIcon(0, ImportImages().at(FolderImage));
    AddChildren(root, top, true);
    root->setExpanded(true);
}

#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>

struct TImportedNode;

// The preview tree of an import page: what an import of the source would add, folders with
// image 0 and links with image 1 of the import images.
class TImportPreview : public QTreeWidget {
    Q_OBJECT
public:
    enum TImportImage { FolderImage = 0, LinkImage = 1 };

    explicit TImportPreview(QWidget* parent = nullptr);

    static const QList<QIcon>& ImportImages();

    // The contents of `top` at the top level of the tree.
    void ShowContents(const TImportedNode& top);
    // One expanded node labelled `rootLabel` holding the contents of `top`, each link
    // labelled with its title and, when it has one, its address in brackets.
    void ShowUnderRoot(const TImportedNode& top, const QString& rootLabel);
};

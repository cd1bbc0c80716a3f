#pragma once

#include "exchange/imported_tree.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QTabWidget;
class TBrowserImportPage;
class TFavoritesImportPage;
class THotlistImportPage;

// The import dialog: one page per source, each with a preview of what it would add and its
// own Import button. The dialog never touches the collection: a page's import hands the
// tree to AcceptImport, which closes the dialog; the caller adds ImportedTree() after
// exec() returned Accepted.
class TfrmImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImport(QWidget* parent = nullptr);

    // Adds a source page after the others; returns its index.
    int AddPage(QWidget* page, const QString& title);
    void ShowPage(int index);
    int PageCount() const;

    // Asks before an import while ConfirmDelete is on; true when the import may go ahead.
    bool ConfirmImport();
    // Asks (ConfirmImport), then keeps the tree for the caller and closes the dialog with
    // Accepted. A tree with nothing in it is not taken: a message names the source (a file or
    // folder) and the dialog stays. The tree is moved from only when it is taken.
    bool AcceptImport(TImportedNode&& tree, const QString& sourceName);
    const std::optional<TImportedNode>& ImportedTree() const { return FImported; }

    QTabWidget* pcImport = nullptr;
    TFavoritesImportPage* tsIE = nullptr;
    THotlistImportPage* tsOpera = nullptr;
    TBrowserImportPage* tsBrowsers = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<TImportedNode> FImported;
    bool FShown = false;
};

/*
 * Collects several import sources as tabs of one dialog and keeps the tree the user decides to
 * import. Each built-in page is given a reference to the dialog, through which it can reach
 * AcceptImport. That call refuses an empty tree, asks for confirmation, stores the tree in
 * FImported and closes the dialog. The slower look at the sources waits for the first showEvent.
 */
#include "dialogs/frm_import.h"

#include "dialogs/browser_import_page.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/favorites_import_page.h"
#include "dialogs/hotlist_import_page.h"
#include "dialogs/message_box.h"
#include "mainwindow/icon_images.h"
#include "settings/my_strings.h"
#include "settings/options.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmImport::TfrmImport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(ActionText("Import"));
    setWindowIcon(AppIcon());
    // Has to exist before the first AddPage, which adds to it.
    pcImport = new QTabWidget(this);
    pcImport->setObjectName(QStringLiteral("pcImport"));
    // Today's browsers first: on this system they are where bookmarks are.
    tsBrowsers = new TBrowserImportPage(*this);
    AddPage(tsBrowsers, CommonText("Browsers"));
    tsIE = new TFavoritesImportPage(*this);
    AddPage(tsIE, QStringLiteral("Internet Explorer"));
    tsOpera = new THotlistImportPage(*this);
    AddPage(tsOpera, QStringLiteral("Opera"));
    // Looks the page up instead of assuming index 0, so the tabs can be reordered without changing
    // the page shown first.
    ShowPage(pcImport->indexOf(tsBrowsers));

    cmdCancel = MakeNamedButton(this, QStringLiteral("cmdCancel"), ActionText("Cancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcImport, 1);
    layout->addLayout(buttons);
    resize(560, 520);
}

int TfrmImport::AddPage(QWidget* page, const QString& title)
{
    // The tab widget becomes the page's parent and deletes it along with itself.
    return pcImport->addTab(page, title);
}

void TfrmImport::ShowPage(int index)
{
    pcImport->setCurrentIndex(index);
}

int TfrmImport::PageCount() const
{
    return pcImport->count();
}

bool TfrmImport::ConfirmImport()
{
    // With ConfirmDelete off the test ends here: no question is shown and the import goes ahead.
    return !Options().ConfirmDelete
           || TMessageBox::Confirm(this, StateText("Information"), ActionText("Import") + QStringLiteral(" ?"));
}

bool TfrmImport::AcceptImport(TImportedNode&& tree, const QString& sourceName)
{
    // Comes before the question, so the user is not asked to confirm an import that would add
    // nothing.
    if (tree.Children.empty()) {
        // An empty category would be all the import made.
        TMessageBox::Information(this, StateText("Information"),
                                 FormatText(StringsText("There is nothing to import: %s holds no bookmarks"), sourceName));
        return false;
    }
    if (!ConfirmImport())
        return false;
    // Stored before accept(), so the tree is in place when exec() returns to the caller.
    FImported = std::move(tree);
    accept();
    return true;
}

void TfrmImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps the preview and the search from
    // starting again. As they are not in the constructor, a dialog that is never shown starts
    // neither.
    if (FShown)
        return;
    FShown = true;
    tsIE->FillPreview();
    tsOpera->StartSearch();
}

/*
 * Runs the import dialog, with or without a browser source chosen beforehand, and adds the
 * accepted tree to the open collection. Both entry points create the dialog locally and share one
 * routine, which reads the results while the dialog still exists.
 */
#include "mainwindow/import_commands.h"

#include "dialogs/browser_import_page.h"
#include "dialogs/frm_import.h"
#include "exchange/imported_tree.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "store/my_bookmark.h"
#include "system/tdatetime.h"

#include <QAction>
#include <QTabWidget>

TImportCommands::TImportCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("ImportCommands"));
    form.Commands->Provide(QStringLiteral("mnuImport"), this, &TImportCommands::mnuImportClick);
}

void TImportCommands::mnuImportClick()
{
    TfrmImport dialog(&FForm);
    runDialog(dialog);
}

void TImportCommands::ImportFromBrowser(const TBrowserSource& source)
{
    TfrmImport dialog(&FForm);
    dialog.tsBrowsers->ChooseSource(source);
    runDialog(dialog);
}

void TImportCommands::runDialog(TfrmImport& dialog)
{
    // The dialog runs first; its tree and the collection are looked at only after it was accepted.
    // The refresh below follows a cancelled import too.
    const bool added = ExecCommandDialog(dialog) == QDialog::Accepted && dialog.ImportedTree() && FForm.Collection();
    if (added)
        AddImportedTree(*FForm.Collection(), *dialog.ImportedTree(), Now(), StringsText("Import"));
    (*FForm.Commands)["cmdRefresh"]->trigger();
    // Sent after the refresh was triggered, and only when the browser page names a source.
    if (added && dialog.tsBrowsers->ImportedSource())
        emit browserSourceImported(*dialog.tsBrowsers->ImportedSource());
}

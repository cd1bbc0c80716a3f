#include "mainwindow/import_commands.h"

#include "dialogs/frm_import.h"
#include "exchange/imported_tree.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "store/my_bookmark.h"
#include "system/tdatetime.h"

#include <QAction>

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
    if (ExecCommandDialog(dialog) == QDialog::Accepted && dialog.ImportedTree() && FForm.Collection())
        AddImportedTree(*FForm.Collection(), *dialog.ImportedTree(), Now());
    (*FForm.Commands)["cmdRefresh"]->trigger();
}

/*
 * Opens the export dialog over the current collection and the selected category, and does nothing
 * without a collection. The dialog's notices are passed on to the main window, and its texts are
 * applied from the menu command's own text.
 */
#include "mainwindow/export_commands.h"

#include "dialogs/frm_export.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"

#include <QAction>

TExportCommands::TExportCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    form.Commands->Provide(QStringLiteral("mnuExport"), this, &TExportCommands::mnuExportClick);
}

void TExportCommands::mnuExportClick()
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    TfrmExport dialog(*collection, FForm.SelectedCategoryID(), &FForm);
    dialog.SetNotice([this](const QString& title, const QString& text, int seconds) {
        FForm.ShowNotice(title, text, seconds);
    });
    dialog.ApplyTexts((*FForm.Commands)[QStringLiteral("mnuExport")]->text());
    ExecCommandDialog(dialog);
}

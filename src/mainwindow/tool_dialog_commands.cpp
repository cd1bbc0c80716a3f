/*
 * Runs the alphabet view, the domain view and the title transformation as dialogs owned by the
 * main window. The constructor binds each handler to its command name, and each handler first asks
 * the main window for the current collection and does nothing when there is none. The two views
 * only receive the collection, while the transformation counts the changes, asks, and then writes.
 */
#include "mainwindow/tool_dialog_commands.h"

#include "dialogs/frm_abc.h"
#include "dialogs/frm_domains.h"
#include "dialogs/frm_transform.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QCheckBox>

TToolDialogCommands::TToolDialogCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuSelectbyalphabet"), this, &TToolDialogCommands::mnuSelectbyalphabetClick);
    c.Provide(QStringLiteral("mnuDomains"), this, &TToolDialogCommands::mnuDomainsClick);
    c.Provide(QStringLiteral("mnuTransformation"), this, &TToolDialogCommands::mnuTransformationClick);
}

// Makes a window title from the command's own menu text, so both read the same. Every ampersand is
// dropped: "&Domains" gives "Domains". The lookup result is used unchecked, so the name must
// belong to an existing command.
QString TToolDialogCommands::captionOf(const char* command) const
{
    return (*FForm.Commands)[QString::fromLatin1(command)]->text().remove(QLatin1Char('&'));
}

void TToolDialogCommands::mnuSelectbyalphabetClick()
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    TfrmABC dialog(*collection, &FForm);
    dialog.SetShowGrids(Options().ShowGrids);
    // Lets the dialog open a bookmark through the main window while it is still running. Capturing
    // this is enough, because the dialog ends with this method.
    dialog.openBookmark = [this](int id) { FForm.OpenBookmark(id); };
    ExecCommandDialog(dialog);
    // Opening records visits: the list shows the new counts.
    FForm.FillBookmarkList();
}

void TToolDialogCommands::mnuDomainsClick()
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    TfrmDomains dialog(&FForm);
    dialog.setWindowTitle(captionOf("mnuDomains"));
    dialog.SetShowGrids(Options().ShowGrids);
    dialog.Fill(*collection);
    ExecCommandDialog(dialog);
}

void TToolDialogCommands::mnuTransformationClick()
{
    if (!FForm.Collection())
        return;
    TfrmTransform dialog(&FForm);
    dialog.setWindowTitle(captionOf("mnuTransformation"));
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    // Fetched again because the dialog ran in between; the collection seen before it may have been
    // replaced or may be gone.
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    const bool categories = dialog.cRoot->isChecked();
    const bool bookmarks = dialog.cItem->isChecked();
    // The whole collection changes at once: the user sees how much before it happens.
    const int changes = CountTitleChanges(*collection, dialog.Kind(), categories, bookmarks);
    // Ends here with a notice, so the question below never offers to change 0 titles.
    if (changes == 0) {
        TMessageBox::Information(&FForm, dialog.windowTitle(), StringsText("No title needs to change"));
        return;
    }
    if (!TMessageBox::Confirm(&FForm, dialog.windowTitle(),
                              FormatText(StringsText("Titles to change: %s. Change them?"), QString::number(changes))))
        return;
    // Takes the same kind and the same two flags as the count, so the confirmed number describes
    // this very change.
    TransformTitles(*collection, dialog.Kind(), categories, bookmarks, StringsText("Title transformation"), Now());
    (*FForm.Commands)["cmdRefresh"]->trigger();
    FForm.ctvRootClick();
}

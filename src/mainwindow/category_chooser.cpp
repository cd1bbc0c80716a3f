/*
 * Lets the user pick a category in a dialog that reads the form's current collection, and hands
 * the chosen ID back for the caller to act on.
 */
#include "mainwindow/category_chooser.h"

#include "dialogs/frm_root_ex.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

int ChooseCategory(TfrmMain& form)
{
    TfrmRootEx dialog([&form] { return form.Collection(); }, &form);
    dialog.FillCategoryTree();
    dialog.ApplyListFont(Options().ListFont);
    dialog.SetShowItemCount(Options().ShowItemCount);
    if (const TMyBookmark* collection = form.Collection()) {
        // A negative result means the remembered category no longer exists, and the dialog keeps
        // its own caption.
        const qint32 current = collection->CategoryExists(Options().RootID);
        if (current >= 0)
            dialog.setWindowTitle(collection->Items(collection->IndexOfID(current)).Title);
    }
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return -1;
    return dialog.SelectedCategoryID();
}

/*
 * Runs the find commands of the main window. The dialog fills FState, and SearchStep looks for one
 * match from the position kept in the options (RootID, ItemID) and writes the new position back,
 * so a repeat goes on from there. A match is shown by refreshing the tree, opening its category
 * and, for a bookmark search, selecting the bookmark.
 */
#include "mainwindow/find_commands.h"

#include "dialogs/frm_find.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/quick_search_box.h"
#include "settings/find_history.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QTreeView>

#include <exception>

TFindCommands::TFindCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuFindbookmark"), this, &TFindCommands::mnuFindbookmarkClick);
    c.Provide(QStringLiteral("cmdFind"), this, &TFindCommands::mnuFindbookmarkClick);
    c.Provide(QStringLiteral("mnuFindbookmarkAgain"), this, &TFindCommands::mnuFindbookmarkAgainClick);
    c.Provide(QStringLiteral("mnuQuickSearch"), this, &TFindCommands::mnuQuickSearchClick);
    // Nothing to repeat before the first search.
    c.Enable(QStringLiteral("mnuFindbookmarkAgain"), false);
}

void TFindCommands::mnuFindbookmarkClick()
{
    if (!FForm.Collection())
        return;
    TfrmFind dialog(&FForm);
    // The menu text carries the '&' of its access key, which a window title would show: "&Find"
    // becomes "Find".
    dialog.setWindowTitle((*FForm.Commands)["mnuFindbookmark"]->text().remove(QLatin1Char('&')));
    const QStringList history = LoadFindHistory(FindHistoryPath());
    dialog.Load(FState, history);
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    FState = dialog.State();
    rememberText(history, FState.Text);
    SearchStep();
    FSearched = true;
    FForm.Commands->Enable(QStringLiteral("mnuFindbookmarkAgain"), true);
}

void TFindCommands::rememberText(const QStringList& history, const QString& text)
{
    try {
        SaveFindHistory(FindHistoryPath(), AddToFindHistory(history, text));
    } catch (const std::exception& failure) {
        // The search itself still runs.
        FForm.ShowNotice(StateText("Error"), QString::fromStdString(failure.what()), 4);
    }
}

void TFindCommands::mnuFindbookmarkAgainClick()
{
    // The action starts disabled; this also covers a direct call before the first confirmed
    // search.
    if (FSearched)
        SearchStep();
}

void TFindCommands::SearchStep()
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    TOptions& o = Options();
    const TFindPlace place = FindStep(*collection, FState, {o.RootID, o.ItemID, false});
    // Stored even when nothing was found, so the next step starts from the item FindStep returned,
    // while RootID keeps its old value.
    o.ItemID = place.ItemID;
    if (!place.Found) {
        FForm.ShowNotice(StateText("Information"), FormatText(StringsText("%s not found"), FState.Text), 4);
        return;
    }
    o.RootID = place.RootID;
    // The quick search ends and the tree is refreshed before the category is opened; the bookmark
    // can be selected only once the list shows that category.
    FForm.pnItem->EndQuickSearch();
    (*FForm.Commands)["cmdRefresh"]->trigger();
    FForm.pnRoot->cRoots->setFocus();
    FForm.ctvRootClick();
    // Other values of What stop at the category and leave the focus in the tree.
    if (FState.What == 1) {
        FForm.pnItem->SelectBookmarkByID(place.ItemID);
        FForm.pnItem->cItems->setFocus();
    }
}

void TFindCommands::mnuQuickSearchClick()
{
    TQuickSearchBox* box = FForm.pnItem->cQuickSearch;
    // With the old text selected, typing replaces it.
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
}

/*
 * Connects the two menu entries to the change history of whichever collection is open. The history
 * calls back on every change, which renews the captions and enabled states; a replaced collection
 * is hooked up again through the window's signal. Running an entry performs the step in the
 * history and hands the resulting effect to one shared method, which brings the tree, list and
 * status line in line with the records touched.
 */
#include "mainwindow/undo_commands.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "settings/menu_mnemonic.h"
#include "settings/my_strings.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"

#include <QAction>

namespace {

// A caption is plain text: an ampersand in it is no mnemonic.
QString EntryText(const QString& format, const QString& caption)
{
    // Doubling makes Qt draw the character itself: "R&D" becomes "R&&D" and shows as "R&D" in the
    // menu.
    QString plain = caption;
    plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return FormatText(format, plain);
}

} // namespace

TUndoCommands::TUndoCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("UndoCommands"));
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuUndo"), this, &TUndoCommands::Undo);
    c.Provide(QStringLiteral("mnuRedo"), this, &TUndoCommands::Redo);
    // A new collection brings its own history without our callback, so it must be watched anew.
    connect(&form, &TfrmMain::collectionReplaced, this, [this] { watch(FForm.Collection()); });
    watch(form.Collection());
}

// The entries are updated even without a collection, which leaves both disabled with their plain
// texts.
void TUndoCommands::watch(TMyBookmark* collection)
{
    if (collection)
        collection->History().OnChanged = [this] { UpdateActions(); };
    UpdateActions();
}

void TUndoCommands::UpdateActions()
{
    TMainCommands& c = *FForm.Commands;
    const TMyBookmark* collection = FForm.Collection();
    const QString undo = collection ? collection->History().UndoCaption() : QString();
    const QString redo = collection ? collection->History().RedoCaption() : QString();
    const bool canUndo = collection && collection->History().CanUndo();
    const bool canRedo = collection && collection->History().CanRedo();
    // The tool tip gets the text without its mnemonic mark, since tool tips do not interpret one.
    const auto set = [&c](const char* name, bool enabled, const QString& text) {
        QAction* action = c[QString::fromLatin1(name)];
        action->setText(text);
        action->setToolTip(SplitMnemonic(text).plain);
        c.Enable(QString::fromLatin1(name), enabled);
    };
    set("mnuUndo", canUndo, canUndo ? EntryText(ActionMenuText("Undo %s"), undo) : ActionMenuText("Undo"));
    set("mnuRedo", canRedo, canRedo ? EntryText(ActionMenuText("Redo %s"), redo) : ActionMenuText("Redo"));
}

void TUndoCommands::Undo()
{
    if (TMyBookmark* collection = FForm.Collection())
        show(collection->History().Undo());
}

void TUndoCommands::Redo()
{
    if (TMyBookmark* collection = FForm.Collection())
        show(collection->History().Redo());
}

// Order matters here: deleted records are announced first, the target is worked out next, then the
// tree is refilled, and only after that are the category and the bookmark selected.
void TUndoCommands::show(const TChangeEffect& effect)
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection || effect.IsEmpty())
        return;
    // Checks under way must not write into records that went.
    if (!effect.Gone.isEmpty())
        emit FForm.bookmarksDeleted(effect.Gone);

    // The first record the step touched that is there now is shown; else the category
    // that was shown stays, if it still exists.
    int category = FForm.SelectedCategoryID();
    // Stays -1 when the step left no bookmark to select, for instance when it touched a category.
    int bookmark = -1;
    for (qint32 id : effect.Present) {
        const int position = collection->IndexOfID(id);
        if (position < 0)
            continue;
        const TMyBookmarkItem& record = collection->Items(position);
        // Type 0 is a category and is shown itself. Otherwise the parent is shown with the record
        // selected in it: ID 12 with RootID 3 gives category 3 and bookmark 12.
        if (record.RootType == 0) {
            category = record.ID;
        } else {
            category = record.RootID;
            bookmark = record.ID;
        }
        break;
    }
    if (effect.TreeChanged)
        FForm.FillCategoryTree();
    // The category selected before the step may itself have been removed by it, hence the check.
    if (category >= 0 && collection->CategoryExists(category) >= 0)
        FForm.pnRoot->SelectCategoryByID(category);
    FForm.ctvRootClick();
    if (bookmark >= 0)
        FForm.pnItem->SelectBookmarkByID(bookmark);
    FForm.UpdateStatusAndCaption();
    FForm.UpdateCategoryCount();
}

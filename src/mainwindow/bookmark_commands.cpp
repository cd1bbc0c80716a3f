/*
 * Carries out the main window's bookmark commands, which are bound by name to slots that read the
 * selection from the form. A command that opens the item dialog notes the IDs it works on, runs
 * the dialog, and then fetches the collection again, since the event loop may have changed it
 * meanwhile. Changes to records are gathered in a TRecordChange and handed to the collection's
 * history, and only then is the display brought up to date. An add can also take its page from the
 * hand-over file.
 */
#include "mainwindow/bookmark_commands.h"

#include "dialogs/frm_item.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/node_data.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/page_category.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"
#include "store/record_change.h"
#include "system/handover_file.h"
#include "system/ui/clipboard.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>

namespace {

QString Quoted(const QString& title)
{
    return QLatin1Char('"') + title.trimmed() + QLatin1Char('"');
}

// Names what goes: the bookmark, or how many and from which category (found rows may come
// from several).
QString DeleteQuestion(const TMyBookmark& collection, const QList<int>& ids)
{
    // IDs that are no longer in the collection are left out here, so this list can be shorter than
    // ids.
    QList<const TMyBookmarkItem*> items;
    for (int id : ids) {
        const int position = collection.IndexOfID(id);
        if (position >= 0)
            items.append(&collection.Items(position));
    }
    if (items.size() == 1)
        return FormatText(StringsText("Delete the bookmark %s?"), Quoted(items[0]->Title));
    const QString count = QString::number(ids.size());
    // The first record's category is the candidate and the others must share it: RootIDs 7, 7, 7
    // name category 7, while 7, 7, 9 give -1 below and the question without a category.
    const int category = items.isEmpty() ? -1 : qint32(items[0]->RootID);
    const bool oneCategory = std::all_of(items.cbegin(), items.cend(),
                                         [category](const TMyBookmarkItem* item) { return item->RootID == category; });
    const int position = oneCategory ? collection.IndexOfID(category) : -1;
    // Also taken when the shared category has no record of its own to name.
    if (position < 0)
        return FormatText(StringsText("Delete %s bookmarks?"), count);
    // The inner call fills in the count and the outer one the category's title, so a title is
    // never searched for the count's placeholder.
    return FormatText(FormatText(StringsText("Delete %s bookmarks from the category %s?"), count),
                      Quoted(collection.Items(position).Title));
}

QString DeleteBookmarksCaption(int count)
{
    return count == 1 ? StringsText("Delete bookmark") : FormatText(StringsText("Delete %s bookmarks"), QString::number(count));
}

} // namespace

TBookmarkCommands::TBookmarkCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    if (Options().HandOverFile.isEmpty())
        Options().HandOverFile = HandOverFilePath(Options().AppDataFolder);

    TMainCommands& c = *form.Commands;
    const auto on = [this, &c](const char* name, void (TBookmarkCommands::*slot)()) {
        c.Provide(QString::fromLatin1(name), this, slot);
    };
    on("cmdItemAdd", &TBookmarkCommands::cmdItemAddClick);
    on("mnuItemAdd", &TBookmarkCommands::cmdItemAddClick);
    on("cmdAddURL", &TBookmarkCommands::cmdAddURLClick);
    on("cmdItemEdit", &TBookmarkCommands::cmdItemEditClick);
    on("mnuItemProperties", &TBookmarkCommands::cmdItemEditClick);
    on("cmdItemDel", &TBookmarkCommands::cmdItemDelClick);
    on("mnuItemDelete", &TBookmarkCommands::cmdItemDelClick);
    on("mnuItemCopyURL", &TBookmarkCommands::mnuItemCopyURLClick);
    on("mnuItemSelectAll", &TBookmarkCommands::mnuItemSelectAllClick);
    on("mnuSelectallbookmarks", &TBookmarkCommands::mnuSelectallbookmarksClick);
    on("mnuInvertselection", &TBookmarkCommands::mnuInvertselectionClick);
    on("mnuItemSavetofiles", &TBookmarkCommands::mnuItemSavetofilesClick);
    on("mnuSavetofile", &TBookmarkCommands::mnuItemSavetofilesClick);
}

QString TBookmarkCommands::HeaderText() const
{
    return FForm.pnItem->pItemH->text();
}

void TBookmarkCommands::PrepareDialog(TfrmItem& dialog) const
{
    // The callback holds this object, so it must not be called after the commands are gone; the
    // dialogs prepared here are locals of the command methods.
    dialog.SetNotice([this](const QString& title, const QString& text, int seconds) {
        FForm.ShowNotice(title, text, seconds);
    });
    dialog.SetModernMenus(Options().ModernMenus);
}

void TBookmarkCommands::cmdItemAddClick()
{
    if (!FForm.Collection())
        return;
    const QString handOver = Options().HandOverFile;
    // The category is fixed now: the dialogs run the event loop.
    TPageCategory target{FForm.SelectedCategoryID()};
    std::optional<THandOverPage> page;
    if (target.ID < 0) {
        // Without a category only a page handed over from outside is worth asking about.
        if (handOver.isEmpty() || !QFileInfo::exists(handOver))
            return;
        // Taken before asking, so that a page sent meanwhile cannot take its place.
        page = TakeHandOverFile(handOver);
        target = AskPageCategory(FForm);
        if (!target.Chosen()) {
            PutBackHandOver(page);
            return;
        }
    } else {
        // An empty result is no error here: the dialog then opens as a plain add with no page
        // filled in.
        page = TakeHandOverFile(handOver);
    }

    TfrmItem dialog(&FForm);
    PrepareDialog(dialog);
    const QString header = target.MakeInbox ? InboxTitle() : HeaderText();
    dialog.setWindowTitle(QStringLiteral("%1 : %2").arg(header, ActionText("Add")));
    dialog.PrepareNew();
    if (page) {
        if (page->URL)
            dialog.cURL->setText(*page->URL);
        if (page->Title)
            dialog.cTitle->setText(*page->Title);
    }
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;

    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    // The inbox is asked for only after the dialog was accepted, so cancelling does not leave a
    // new category behind.
    const int categoryID = target.MakeInbox ? MakeInboxCategory(FForm) : target.ID;
    TRecordChange change(StringsText("Add bookmark"));
    TMyBookmarkItem& item = AddNewBookmark(change, *collection, categoryID, Now());
    // The rating the user picked is kept, as the properties command keeps it.
    dialog.StoreToRecord(item, false);
    // Copied out now, because the change is moved into the history next and the reference must not
    // be relied on after that.
    const int id = item.ID;
    collection->History().Apply(std::move(change), Now());
    // The list is refilled before the selection is set, as the new bookmark has no row to select
    // until then.
    FForm.FillBookmarkList();
    FForm.pnItem->SelectBookmarkByID(id);
    FForm.UpdateStatusAndCaption();
}

void TBookmarkCommands::cmdAddURLClick()
{
    const QString address = FForm.pnWeb->CurrentUrl().toString();
    if (address.isEmpty()) {
        FForm.ShowNotice(StateText("Information"), StringsText("Empty page in browser"), 4);
        return;
    }
    // The category is noted before the dialog opens, so a selection changed in the meantime does
    // not redirect the bookmark.
    const int categoryID = FForm.SelectedCategoryID();
    if (categoryID < 0 || !FForm.Collection())
        return;
    // Taken now: the page may change while the dialog is open.
    const QString title = FForm.pnWeb->CurrentTitle();
    TfrmItem dialog(&FForm);
    PrepareDialog(dialog);
    dialog.setWindowTitle(QStringLiteral("%1 : %2").arg(HeaderText(), ActionText("Add")));
    dialog.PrepareNew();
    dialog.cURL->setText(address);
    dialog.cTitle->setText(title);
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    TMyBookmark* collection = FForm.Collection();
    // The category may have been removed while the dialog was open; adding to it then would leave
    // a bookmark whose RootID leads nowhere.
    if (!collection || collection->IndexOfID(categoryID) < 0)
        return;
    TRecordChange change(StringsText("Add bookmark"));
    TMyBookmarkItem& item = AddNewBookmark(change, *collection, categoryID, Now());
    dialog.StoreToRecord(item, true);
    // The bookmark is named after the page, whatever the title field was changed to.
    if (!title.isEmpty())
        item.Title = title;
    const int id = item.ID;
    collection->History().Apply(std::move(change), Now());
    FForm.FillBookmarkList();
    FForm.pnItem->SelectBookmarkByID(id);
    FForm.UpdateStatusAndCaption();
}

void TBookmarkCommands::PutBackHandOver(const std::optional<THandOverPage>& page) const
{
    // A page sent in the meantime is the newer one and stays.
    const QString handOver = Options().HandOverFile;
    // A page without an address is dropped, even if it has a title.
    if (!page || !page->URL || QFileInfo::exists(handOver))
        return;
    try {
        WriteHandOverFile(handOver, page->Title.value_or(QString()), *page->URL);
    } catch (const std::exception&) {
        // The user turned the page down for now; losing it then is no harm done.
    }
}

void TBookmarkCommands::cmdItemEditClick()
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    // The current row goes before the selection: with several bookmarks selected, the one edited
    // is that of the current row. The selected ID serves only when the current index yields no
    // node.
    const TNodeData* node = FForm.pnItem->NodeData(FForm.pnItem->cItems->currentIndex());
    const int id = node ? node->ID : FForm.SelectedBookmarkID();
    const int position = id >= 0 ? collection->IndexOfID(id) : -1;
    if (position < 0)
        return;

    TfrmItem dialog(&FForm);
    PrepareDialog(dialog);
    // This reference serves only to fill the dialog. It must not be used once the dialog has run,
    // because the record may have moved or gone.
    const TMyBookmarkItem& item = collection->Items(position);
    dialog.setWindowTitle(QStringLiteral("%1 : %2 : %3").arg(HeaderText(), ActionText("Edit"), item.Title));
    dialog.LoadFromRecord(item);
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;

    collection = FForm.Collection();
    // The ID is looked up afresh since positions shift: a record at position 12 is at 11 once one
    // before it has been taken out. A bookmark that is gone ends the command without a change.
    const int after = collection ? collection->IndexOfID(id) : -1;
    if (after < 0)
        return;
    TRecordChange change(StringsText("Edit bookmark"));
    dialog.StoreToRecord(change.Edit(collection->Items(after)), false);
    collection->History().Apply(std::move(change), Now());
    FForm.pnItem->RefreshBookmarkRow(id);
    FForm.UpdateBookmarkPanel();
}

void TBookmarkCommands::cmdItemDelClick()
{
    TMyBookmark* collection = FForm.Collection();
    const QList<int> ids = FForm.pnItem->SelectedBookmarkIDs();
    if (!collection || ids.isEmpty())
        return;
    // The question is put together only when confirmation is switched on.
    if (Options().ConfirmDelete && !TMessageBox::Confirm(&FForm, StateText("Information"), DeleteQuestion(*collection, ids)))
        return;
    // All the deletions go into one change, so the history receives them as a single step under
    // one caption.
    TRecordChange change(DeleteBookmarksCaption(int(ids.size())));
    for (int id : ids) {
        // An ID without a record is passed over, and the remaining ones are still deleted.
        const int position = collection->IndexOfID(id);
        if (position >= 0)
            change.Delete(collection->Items(position));
    }
    collection->History().Apply(std::move(change), Now());
    // Sent after the change was applied, so receivers find the collection in its new state, but
    // before this list is filled again. It carries all the selected IDs, including ones that had
    // no record.
    emit FForm.bookmarksDeleted(ids);
    (*FForm.Commands)["cmdRefresh"]->trigger();
    FForm.FillBookmarkList();
}

void TBookmarkCommands::mnuItemCopyURLClick()
{
    const TMyBookmark* collection = FForm.Collection();
    const int id = FForm.SelectedBookmarkID();
    // A negative ID stands for no selected bookmark and is not looked up.
    const int position = collection && id >= 0 ? collection->IndexOfID(id) : -1;
    if (position < 0)
        return;
    if (!SetClipboardText(&FForm, ThroughSystemCodePage(collection->Items(position).URL)))
        FForm.ShowNotice(StateText("Error"), QStringLiteral("The clipboard cannot be reached"), 4);
}

void TBookmarkCommands::mnuItemSelectAllClick()
{
    FForm.pnItem->cItems->selectAll();
}

void TBookmarkCommands::mnuSelectallbookmarksClick()
{
    mnuItemSelectAllClick();
    // Moves the keyboard to the list as well, which the plain select-all command does not do.
    FForm.pnItem->cItems->setFocus();
}

void TBookmarkCommands::mnuInvertselectionClick()
{
    QTreeView* list = FForm.pnItem->cItems;
    QAbstractItemModel* model = list->model();
    // An empty list has to stop here, as the lower corner of the range below would be row -1.
    const int rows = model ? model->rowCount() : 0;
    if (rows == 0)
        return;
    // One range from the first cell to the last lets a single Toggle flip the whole list: of rows
    // 0 to 4 with 1 and 3 selected, 0, 2 and 4 are selected afterwards.
    const QItemSelection all(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1));
    list->selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

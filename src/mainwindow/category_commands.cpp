/*
 * Carries out the category commands of the main window. Adding, editing and deleting gather their
 * result in a TRecordChange that is applied through the collection's history, so that undo can
 * bring the old state back. Only then is the tree panel told to insert, refresh or remove the
 * node, because new and edited nodes are read from the collection. Choosing a category alters no
 * record: it sets RootID and refills the tree and the list.
 */
#include "mainwindow/category_commands.h"

#include "dialogs/frm_root.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_chooser.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"
#include "store/record_change.h"
#include "system/text_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>

namespace {

QString DateText(TDateTime value)
{
    return QLocale::system().toString(DateTimeToQt(value), QLocale::ShortFormat);
}

TCategoryFields FieldsOf(const TfrmRoot& dialog)
{
    // The fields are filled by position: title, note, keywords, icon. The order must match the
    // members of TCategoryFields.
    return {DropControlCharacters(dialog.cTitle->text()), DropControlCharacters(dialog.cNote->toPlainText()),
            DropControlCharacters(dialog.cKeywords->toPlainText()), dialog.IconText()};
}

// "News : Add Sub Category"; with no category chosen there is none to name.
QString DialogCaption(const QString& header, const QString& action)
{
    return header.trimmed().isEmpty() ? action : header + QStringLiteral(" : ") + action;
}

} // namespace

TCategoryCommands::TCategoryCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    // Ties a command name to a method of this object. A menu item and its tool-bar button have
    // separate names but share one method, so both act alike.
    const auto on = [this, &c](const char* name, void (TCategoryCommands::*slot)()) {
        c.Provide(QString::fromLatin1(name), this, slot);
    };
    on("cmdRootAdd", &TCategoryCommands::cmdRootAddClick);
    on("cmdRootAddSub", &TCategoryCommands::cmdRootAddSubClick);
    on("mnuRootAdd", &TCategoryCommands::cmdRootAddSubClick);
    on("cmdRootEdit", &TCategoryCommands::cmdRootEditClick);
    on("mnuRootProperties", &TCategoryCommands::cmdRootEditClick);
    on("cmdRootDel", &TCategoryCommands::cmdRootDelClick);
    on("mnuRootDelete", &TCategoryCommands::cmdRootDelClick);
    on("cmdRootAdv", &TCategoryCommands::cmdRootAdvClick);
    // The tool-bar buttons that need a selected category follow the selection.
    const QList<QAction*> selectionActions{c["cmdRootAddSub"], c["cmdRootEdit"], c["cmdRootDel"]};
    form.pnRoot->setSelectionActions(selectionActions);
    // The panel updates these actions only when UpdateCategoryPanel runs, so their state at the
    // start is set here.
    for (QAction* action : selectionActions)
        action->setEnabled(form.SelectedCategoryID() >= 0);
}

bool TCategoryCommands::Locked() const
{
    return FForm.pnRoot->gateState() == TGateState::Locked;
}

QString TCategoryCommands::HeaderText() const
{
    // The list's header names a quick search while one is shown: the category's own title.
    const TMyBookmark* collection = FForm.Collection();
    // Without a collection, a selection or a matching record the position is -1, and the text now
    // in the list's header is used instead.
    const int position = collection ? collection->IndexOfID(FForm.SelectedCategoryID()) : -1;
    if (position < 0)
        return FForm.pnItem->pItemH->text();
    return ThroughSystemCodePage(collection->Items(position).Title);
}

int TCategoryCommands::AddCategory(int parentID, const QString& caption)
{
    TfrmRoot dialog(&FForm);
    dialog.setWindowTitle(caption);
    dialog.cTitle->setText(QStringLiteral("{new}"));
    dialog.cTitle->selectAll();
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return -1;
    // Fetched only after the dialog has closed, because the collection may have changed or gone
    // while the dialog ran the event loop.
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return -1;
    TRecordChange change(StringsText("Add category"));
    // The ID is copied out before the change is moved into the history; the record counts as added
    // to the collection only after Apply.
    const int id = AddNewCategory(change, *collection, parentID, FieldsOf(dialog), Now()).ID;
    collection->History().Apply(std::move(change), Now());
    return id;
}

void TCategoryCommands::cmdRootAddClick()
{
    if (Locked())
        return;
    // The parent -1 stands for the top level.
    const int added = AddCategory(-1, ActionText("Add Category"));
    if (added >= 0)
        FForm.pnRoot->ShowNewCategory(added);
    FForm.UpdateCategoryCount();
}

void TCategoryCommands::cmdRootAddSubClick()
{
    // While locked the tree is empty, and a new category would land at the top level.
    if (Locked())
        return;
    // With nothing selected this is -1, and AddCategory then makes a top-level category.
    const int parentID = FForm.SelectedCategoryID();
    const QString caption = DialogCaption(HeaderText(), ActionText("Add Sub Category"));
    const int added = AddCategory(parentID, caption);
    if (added >= 0)
        FForm.pnRoot->ShowNewCategory(added);
    FForm.UpdateCategoryCount();
}

void TCategoryCommands::cmdRootEditClick()
{
    TMyBookmark* collection = FForm.Collection();
    // There is no test of the gate here: a locked gate leaves the tree empty, so the ID is -1 and
    // the command ends below.
    const int id = FForm.SelectedCategoryID();
    if (!collection || id < 0)
        return;
    const int position = collection->IndexOfID(id);
    if (position < 0)
        return;

    TfrmRoot dialog(&FForm);
    {
        // The reference into the collection lives only in this block. It must not be used after
        // the dialog has run, since the records may have moved by then.
        const TMyBookmarkItem& item = collection->Items(position);
        dialog.setWindowTitle(DialogCaption(HeaderText(), ActionText("Edit")));
        dialog.cTitle->setText(item.Title);
        dialog.cNote->setPlainText(item.Note);
        dialog.cKeywords->setPlainText(item.Keywords);
        const TMyBookmark::TDescendants below = collection->CountDescendants(id);
        dialog.cLayers->setText(QStringLiteral("%1 : %2, %3 : %4")
                                    .arg(OptionsText("Categories"), QString::number(below.Categories),
                                         OptionsText("Bookmarks"), QString::number(below.Bookmarks)));
        dialog.cModified->setText(CommonText("Modified") + QStringLiteral(" : ") + DateText(item.Modified));
        dialog.cCreated->setText(CommonText("Created") + QStringLiteral(" : ") + DateText(item.Created));
        bool isNumber = false;
        // The icon is stored as text. " 12 " gives 12, while an empty text or a file name is no
        // number and gives icon 0.
        const int icon = item.IconFile.trimmed().toInt(&isNumber);
        try {
            // An icon that cannot be set costs only a notice of four seconds; the dialog still
            // opens with the other fields.
            dialog.SetIcon(isNumber ? icon : 0);
        } catch (const std::exception& error) {
            FForm.ShowNotice(StateText("Error"), QString::fromStdString(error.what()), 4);
        }
    }
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;

    // The record is looked up again: the dialog ran the event loop.
    collection = FForm.Collection();
    const int after = collection ? collection->IndexOfID(id) : -1;
    if (after < 0)
        return;
    TRecordChange change(StringsText("Edit category"));
    // Edit hands out the copy of the record that belongs to the change, so the collection's own
    // record is altered by Apply.
    ApplyCategoryEdit(change.Edit(collection->Items(after)), FieldsOf(dialog));
    collection->History().Apply(std::move(change), Now());
    // The node is read anew first, then the information panel and the list header, so that a new
    // title shows in all three.
    FForm.pnRoot->RefreshCategoryNode(id);
    FForm.UpdateCategoryPanel();
    FForm.UpdateCategoryCount();
}

void TCategoryCommands::cmdRootDelClick()
{
    TMyBookmark* collection = FForm.Collection();
    const int id = FForm.SelectedCategoryID();
    if (!collection || id < 0)
        return;
    // The category goes with everything below it; undo brings all of it back.
    const int position = collection->IndexOfID(id);
    // The title is taken before the change is applied, as the record is gone afterwards.
    const QString title = position >= 0 ? collection->Items(position).Title.trimmed() : HeaderText();
    if (Options().ConfirmDelete
        && !TMessageBox::Confirm(&FForm, StateText("Information"),
                                 FormatText(StringsText("Delete the category %s?"), QLatin1Char('"') + title + QLatin1Char('"'))))
        return;
    TRecordChange change(StringsText("Delete category"));
    change.DeleteCategory(*collection, id);
    // The effect lists the bookmarks that went with the category. Listeners hear of them before
    // the tree selects another category and the list is refilled.
    const TChangeEffect effect = collection->History().Apply(std::move(change), Now());
    if (!effect.Gone.isEmpty())
        emit FForm.bookmarksDeleted(effect.Gone);
    // The panel also picks the neighbour to select and lists its bookmarks, so no further refill
    // is needed here.
    FForm.pnRoot->RemoveCategoryNode(id);
    FForm.UpdateCategoryCount();
}

void TCategoryCommands::cmdRootAdvClick()
{
    // The chooser would show the categories the password hides.
    if (Locked())
        return;
    const int chosen = ChooseCategory(FForm);
    if (chosen < 0)
        return;
    // RootID must be set before the tree is filled: with RememberCursor on, the fill selects the
    // category it names. With it off nothing is selected, and UpdateCategoryPanel leaves RootID as
    // it was set here.
    Options().RootID = chosen;
    FForm.FillCategoryTree();
    FForm.UpdateStatusAndCaption();
    FForm.UpdateCategoryPanel();
    FForm.FillBookmarkList();
}

/*
 * Finds or makes the category for a page that arrives with none selected. It works in two steps:
 * AskPageCategory only records the user's answer, and MakeInboxCategory later creates the category
 * if that answer called for it. Both select the category through the same helper.
 */
#include "mainwindow/page_category.h"

#include "dialogs/message_box.h"
#include "mainwindow/category_chooser.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/new_records.h"
#include "store/record_change.h"

namespace {

void selectCategory(TfrmMain& form, int id)
{
    // The option is set before the click handler runs, which then acts as if the user had picked
    // the category in the tree.
    Options().RootID = id;
    form.pnRoot->SelectCategoryByID(id);
    form.ctvRootClick();
}

} // namespace

QString InboxTitle()
{
    return QStringLiteral("Inbox");
}

TPageCategory AskPageCategory(TfrmMain& form)
{
    const TMyBookmark* collection = form.Collection();
    if (!collection)
        return {};
    if (collection->CategoryCount() > 0) {
        // A negative result means nothing was picked; returned as it is, it makes Chosen() false.
        const int chosen = ChooseCategory(form);
        if (chosen >= 0)
            selectCategory(form, chosen);
        return {chosen, false};
    }
    const QString question =
        FormatText(StringsText("No category exists yet. Make the category %s and add the page to it?"), InboxTitle());
    if (!TMessageBox::Confirm(&form, StateText("Information"), question))
        return {};
    return {-1, true};
}

int MakeInboxCategory(TfrmMain& form)
{
    TMyBookmark& collection = *form.Collection();
    TRecordChange change(StringsText("Add category"));
    // The ID is copied out here because the change is moved into the history on the next line.
    const int id = AddNewCategory(change, collection, -1, {InboxTitle(), {}, {}, QStringLiteral("0")}, Now()).ID;
    collection.History().Apply(std::move(change), Now());
    // The tree is refilled first so that the new category is there to be selected.
    form.FillCategoryTree();
    selectCategory(form, id);
    return id;
}

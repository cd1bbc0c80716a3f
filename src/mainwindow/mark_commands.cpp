/*
 * Changes the style and colour marks of bookmarks and categories and opens the window of marked
 * bookmarks. The constructor ties command names to the public methods. Each of the mark methods
 * takes the open collection and the selected IDs from the form and lets applyMarks gather the
 * edits into one change for the collection's history. Afterwards only the rows or the node
 * concerned are refreshed. A colour is asked for before anything is edited, so a cancelled
 * question leaves no trace.
 */
#include "mainwindow/mark_commands.h"

#include "dialogs/frm_item_marked.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "system/tdatetime.h"
#include "system/ui/color_picker.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

// The picker is a function-local static returned by reference: assigning to the result replaces
// the colour question for the bookmark, category and marked-window paths alike, until something
// else is assigned.
TMarkCommands::TColorPick& TMarkCommands::ColorPick()
{
    static TColorPick pick = [](TColor initial, QWidget* parent) { return PickColor(initial, parent); };
    return pick;
}

TMarkCommands::TMarkCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("MarkCommands"));
    TMainCommands& c = *form.Commands;
    const auto on = [this, &c](const char* name, auto&& slot) { c.Provide(QString::fromLatin1(name), this, slot); };
    on("mnuItemBold", [this] { ToggleBookmarks(TMarkFlag::Bold); });
    on("mnuItemUnderline", [this] { ToggleBookmarks(TMarkFlag::Underline); });
    on("mnuItemItalic", [this] { ToggleBookmarks(TMarkFlag::Italic); });
    on("mnuItemMarkColor", [this] { ColorBookmarks(); });
    on("mnuItemClearAllMarks", [this] { ClearBookmarks(); });
    on("mnuRootBold", [this] { ToggleCategory(TMarkFlag::Bold); });
    on("mnuRootUnderline", [this] { ToggleCategory(TMarkFlag::Underline); });
    on("mnuRootItalic", [this] { ToggleCategory(TMarkFlag::Italic); });
    on("mnuRootMarkColor", [this] { ColorCategory(); });
    on("mnuRootClearallmarks", [this] { ClearCategory(); });
    on("cmdItemMarked", [this] { ShowMarkedWindow(); });
    on("mnuMarked", [this] { ShowMarkedWindow(); });

    // The window is a Service menu entry; the empty menu-bar entry of that name goes.
    if (form.mnuMarked)
        form.mnuMarked->menuAction()->setVisible(false);
    // This member is the command's action, while form.mnuMarked is the menu hidden above. It is
    // fetched after the command has been provided.
    mnuMarked = c["mnuMarked"];
    if (form.mnuService) {
        // Both insertions go before the former first entry, so a menu A, B becomes the marked
        // entry, a separator, A, B. In an empty menu value(0) is null, and inserting before null
        // appends.
        QAction* first = form.mnuService->actions().value(0);
        form.mnuService->insertAction(first, mnuMarked);
        form.mnuService->insertSeparator(first);
    }
    // With the action on the window itself, its shortcut does not depend on the Service menu being
    // there.
    form.addAction(mnuMarked);
}

namespace {

// One mark command on the records with those IDs, as one change; the IDs that had a record.
QList<int> applyMarks(TMyBookmark& collection, const QList<int>& ids,
                      const std::function<bool(TRecordChange&, const TMyBookmark&, qint32)>& edit)
{
    // The edit callbacks see the collection as const and only add to this change, so the records
    // stay as they were until Apply, and the whole selection becomes one step in the history.
    TRecordChange change(StringsText("Marks"));
    QList<int> found;
    for (int id : ids) {
        if (edit(change, collection, id))
            found.append(id);
    }
    collection.History().Apply(std::move(change), Now());
    return found;
}

} // namespace

// ---- bookmark list: every selected row ----

void TMarkCommands::ToggleBookmarks(TMarkFlag flag)
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    // The flag is passed on record by record; no common target state is worked out here for a
    // mixed selection.
    bookmarksChanged(applyMarks(*collection, FForm.pnItem->SelectedBookmarkIDs(),
                                [flag](TRecordChange& change, const TMyBookmark& records, qint32 id) {
                                    return ToggleRecordStyle(change, records, id, flag);
                                }));
}

void TMarkCommands::ColorBookmarks()
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    // The selected rows may differ in colour, so the question starts from the window text colour
    // instead of one row's colour. The answer clNone means cancelled.
    const TColor color = ColorPick()(clWindowText, &FForm);
    if (color == clNone)
        return;
    bookmarksChanged(applyMarks(*collection, FForm.pnItem->SelectedBookmarkIDs(),
                                [color](TRecordChange& change, const TMyBookmark& records, qint32 id) {
                                    return SetRecordColor(change, records, id, color);
                                }));
}

void TMarkCommands::ClearBookmarks()
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    bookmarksChanged(applyMarks(*collection, FForm.pnItem->SelectedBookmarkIDs(), ClearRecordMarks));
}

void TMarkCommands::bookmarksChanged(const QList<int>& ids)
{
    // With no record changed there is nothing to repaint or recount.
    if (ids.isEmpty())
        return;
    for (int id : ids)
        FForm.pnItem->RefreshBookmarkRow(id);
    FForm.pnItem->cItems->viewport()->update();
    FForm.UpdateStatusAndCaption();
}

// ---- category tree: the first selected category ----

void TMarkCommands::ToggleCategory(TMarkFlag flag)
{
    TMyBookmark* collection = FForm.Collection();
    const int id = FForm.SelectedCategoryID();
    if (collection
        && !applyMarks(*collection, {id}, [flag](TRecordChange& change, const TMyBookmark& records, qint32 record) {
                return ToggleRecordStyle(change, records, record, flag);
            }).isEmpty())
        categoryChanged(id);
}

void TMarkCommands::ColorCategory()
{
    TMyBookmark* collection = FForm.Collection();
    const int id = FForm.SelectedCategoryID();
    // An index of -1 stands for both no collection and no record with that ID, so one test covers
    // the uses of collection and index below.
    const int index = collection ? collection->IndexOfID(id) : -1;
    if (index < 0)
        return;
    const TColor current = collection->Items(index).vsColor;
    const TColor color = ColorPick()(current, &FForm);
    // Choosing the colour the category already has counts as no change and adds nothing to the
    // history.
    if (color == clNone || color == current)
        return;
    applyMarks(*collection, {id}, [color](TRecordChange& change, const TMyBookmark& records, qint32 record) {
        return SetRecordColor(change, records, record, color);
    });
    categoryChanged(id);
}

void TMarkCommands::ClearCategory()
{
    TMyBookmark* collection = FForm.Collection();
    const int id = FForm.SelectedCategoryID();
    if (collection && !applyMarks(*collection, {id}, ClearRecordMarks).isEmpty())
        categoryChanged(id);
}

void TMarkCommands::categoryChanged(int id)
{
    // The status bar's marked count follows at its next refresh.
    FForm.pnRoot->RefreshCategoryNode(id);
    FForm.pnRoot->cRoots->viewport()->update();
}

// ---- marked window ----

void TMarkCommands::ShowMarkedWindow()
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    TfrmItemMarked window(*collection, &FForm);
    window.setWindowIcon(FForm.windowIcon());
    window.SetShowGrids(Options().ShowGrids);
    // The colour question is parented to the marked window, not the main one, so that it opens
    // over the dialog. Capturing the window by reference works because the callback is stored in
    // that same window.
    window.pickColor = [&window](TColor initial) { return ColorPick()(initial, &window); };
    window.openBookmark = [this](int id) { FForm.OpenBookmark(id); };
    window.Fill();
    window.exec();
    // exec() returns only when the dialog is closed; marks may have changed by then, so the main
    // window is brought up to date.
    FForm.UpdateStatusAndCaption();
    FForm.ctvRootClick();
}

/*
 * Turns drags and drops on the main window into bookmarks. An event filter answers the drag events
 * and copies a drop's data, and a queued call hands the copy to DropData once the drop event has
 * returned. DropData finds the links in it, and offer shows them in a dialog and adds the ticked
 * ones to the category that was selected when the drop was handled. Lock, collection and category
 * are tested again after the dialog, because they can change while it is open.
 */
#include "mainwindow/drop_commands.h"

#include "dialogs/frm_item_ddin.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "product_version.h"
#include "settings/my_strings.h"
#include "store/my_bookmark.h"
#include "system/tdatetime.h"
#include "system/ui/wait_cursor.h"
#include "web/collected_links.h"
#include "web/dropped_links.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <optional>

TDropCommands::TDropCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("DropCommands"));
    form.setAcceptDrops(true);
    // The filter sees the window's drag events before the window's own handlers, so TfrmMain needs
    // no drop code.
    form.installEventFilter(this);
}

bool TDropCommands::mayDrop(const QMimeData* data) const
{
    // A locked collection takes nothing: the drag shows that it would not land.
    return data && FForm.Collection() && !FForm.Commands->RecordsLocked() && DragMayCarryLinks(*data);
}

bool TDropCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &FForm)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // A source that allows only a move is refused. One that allows copy and move but proposes
        // move is answered with copy, so it is not told to remove its original.
        if (mayDrop(drag->mimeData()) && (drag->possibleActions() & (Qt::CopyAction | Qt::LinkAction))) {
            if (!(drag->proposedAction() & (Qt::CopyAction | Qt::LinkAction)))
                drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!mayDrop(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The drag source waits until the drop returns: the window opens after it.
        QMimeData* copy = new QMimeData;
        // The event's mime data belongs to the drag and may be gone once the handler returns, so
        // each format is copied for the queued call.
        for (const QString& format : drop->mimeData()->formats())
            copy->setData(format, drop->mimeData()->data(format));
        QMetaObject::invokeMethod(this, [this, copy] {
            DropData(*copy);
            delete copy;
        }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

void TDropCommands::DropData(const QMimeData& data)
{
    FForm.Commands->RunOnRecords([this, &data] {
        if (!FForm.Collection())
            return;
        const int categoryID = FForm.SelectedCategoryID();
        // Bookmarks outside every category would be invisible and never exported.
        if (categoryID < 0) {
            FForm.ShowNotice(StateText("Information"), StateText("No category is selected"), 4);
            return;
        }
        std::optional<TWaitCursor> wait(std::in_place);
        const QList<TDroppedLink> links = LinksInDrop(data);
        // Ends the wait cursor before a message or the dialog opens; otherwise it would last until
        // the lambda returns.
        wait.reset();
        if (links.isEmpty()) {
            TMessageBox::Information(&FForm, QString::fromLatin1(kProductTitle), QStringLiteral("No links found"));
            return;
        }
        offer(links, categoryID);
    });
}

void TDropCommands::offer(const QList<TDroppedLink>& links, int categoryID)
{
    TfrmItemDDin dialog(&FForm);
    dialog.setWindowTitle(QString::fromLatin1(kProductTitle));
    dialog.Fill(links);
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList urls = dialog.TickedUrls();
    // The collection may have been replaced or locked while the window was open.
    TMyBookmark* collection = FForm.Collection();
    // A negative index means that the category itself was deleted in the meantime.
    if (!collection || urls.isEmpty() || FForm.Commands->RecordsLocked() || collection->IndexOfID(categoryID) < 0)
        return;
    AddCollectedBookmarks(*collection, categoryID, urls, Now(), StringsText("Add dropped links"));
    FForm.FillBookmarkList();
    FForm.UpdateStatusAndCaption();
}

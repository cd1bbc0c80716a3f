#include "mainwindow/link_check_commands.h"

#include "dialogs/message_box.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "system/status_text.h"
#include "system/tdatetime.h"
#include "web/link_check_record.h"
#include "web/page_request_proxy.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <QTreeView>

namespace {

// At most about 20 list updates a second, and none that keeps the window busy for long:
// a batch stops after its time share and the rest waits for the next one.
constexpr int kBatchIntervalMs = 50;
constexpr int kBatchShareMs = 25;
// A long list is started in slices, so that its start keeps the window responsive too; a
// batch then repaints the rows of a few slices.
constexpr int kStartSlice = 1000;
constexpr int kStartIntervalMs = 10;

} // namespace

TLinkCheckCommands::TLinkCheckCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
    , FChecker(new TLinkChecker(this))
    , FBatchTimer(new QTimer(this))
    , FStartTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LinkCheckCommands"));
    FStartTimer->setSingleShot(true);
    FStartTimer->setInterval(kStartIntervalMs);
    connect(FStartTimer, &QTimer::timeout, this, &TLinkCheckCommands::startSlice);
    FBatchTimer->setSingleShot(true);
    FBatchTimer->setInterval(kBatchIntervalMs);
    connect(FBatchTimer, &QTimer::timeout, this, [this] { applyBatch(false); });
    connect(FChecker, &TLinkChecker::Progress, this, &TLinkCheckCommands::onProgress);
    connect(FChecker, &TLinkChecker::Checked, this, &TLinkCheckCommands::onChecked);
    connect(&form, &TfrmMain::bookmarksDeleted, this, &TLinkCheckCommands::onBookmarksDeleted);
    connect(&form, &TfrmMain::collectionReplaced, this, &TLinkCheckCommands::onCollectionReplaced);
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("cmdCheckItems"), this, &TLinkCheckCommands::cmdCheckItemsClick);
    c.Provide(QStringLiteral("mnuItemCheck"), this, &TLinkCheckCommands::mnuItemCheckClick);
}

void TLinkCheckCommands::cmdCheckItemsClick()
{
    const TBookmarkListModel* model = FForm.pnItem->model();
    QList<qint32> ids;
    ids.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const TNodeData* node = model->nodeData(row))
            ids.append(node->ID);
    }
    if (!ids.isEmpty() && confirm(int(ids.size())))
        CheckBookmarks(ids);
}

void TLinkCheckCommands::mnuItemCheckClick()
{
    const QList<int> ids = FForm.pnItem->SelectedBookmarkIDs();
    if (!ids.isEmpty() && confirm(int(ids.size())))
        CheckBookmarks(ids);
}

bool TLinkCheckCommands::confirm(int count)
{
    if (!Options().ConfirmDelete)
        return true;
    return TMessageBox::Confirm(&FForm, StateText("Information"),
                                CommonText("Total") + QLatin1Char(' ') + QString::number(count)
                                    + QStringLiteral(". ") + ActionText("Check the links") + QLatin1Char('?'));
}

void TLinkCheckCommands::CheckBookmarks(const QList<qint32>& ids)
{
    if (!FForm.Collection() || ids.isEmpty())
        return;
    if (FForm.FChecksStarted == 0)
        ++FRunKey;
    // Counted at once, started a slice at a time.
    FForm.FChecksStarted += int(ids.size());
    FStartQueue.insert(FStartQueue.end(), ids.begin(), ids.end());
    // Later changes of the settings do not reach checks already asked for.
    FChecker->SetProxy(ProxySettingsFromOptions(Options()));
    FChecker->SetLimits(LinkCheckLimitsFromOptions(Options()));
    startSlice();
    // The first rows show at once that they are being checked; the others follow with
    // the batches.
    FForm.pnItem->model()->RefreshRows(FRowsToRefresh);
    FRowsToRefresh.clear();
}

void TLinkCheckCommands::startSlice()
{
    TMyBookmark* collection = FForm.Collection();
    QList<qint32> slice;
    while (!FStartQueue.empty() && slice.size() < kStartSlice) {
        slice.append(FStartQueue.front());
        FStartQueue.pop_front();
    }
    const QList<qint32> taken = collection ? FPending.Begin(*collection, slice) : QList<qint32>();
    // Bookmarks already being checked, or gone, are not checked (again).
    FForm.FChecksStarted -= int(slice.size() - taken.size());
    QList<TLinkCheckJob> jobs;
    jobs.reserve(taken.size());
    for (qint32 id : taken)
        jobs.append({id, collection->Items(collection->IndexOfID(id)).URL});
    FChecker->Enqueue(jobs);
    FRowsToRefresh += taken;
    scheduleBatch();
    if (!FStartQueue.empty())
        FStartTimer->start();
    showProgress();
    endRunIfDone();
}

void TLinkCheckCommands::onProgress(qint32 bookmarkID, const QString& message)
{
    if (!FPending.Contains(bookmarkID))
        return;
    FMessage = message;
    FProgressWaiting = true;
    scheduleBatch();
}

void TLinkCheckCommands::onChecked(const TLinkCheckResult& result)
{
    FResults.push_back(result);
    scheduleBatch();
}

void TLinkCheckCommands::scheduleBatch()
{
    if (!FBatchTimer->isActive())
        FBatchTimer->start();
}

void TLinkCheckCommands::applyBatch(bool wholly)
{
    QElapsedTimer clock;
    clock.start();
    QList<qint32> listed; // bookmarks whose rows show the result
    bool applied = false;
    TRecordChange change(StringsText("Link check"));
    change.MergeKey = FRunKey;
    change.MarksChanged = false;
    while (!FResults.empty() && (wholly || clock.elapsed() < kBatchShareMs)) {
        applied = applyResult(FResults.front(), change, listed) || applied;
        FResults.pop_front();
    }
    if (TMyBookmark* collection = FForm.Collection())
        collection->History().Apply(std::move(change), Now());
    TBookmarkPanel* panel = FForm.pnItem;
    panel->model()->RefreshRows(FRowsToRefresh + listed);
    FRowsToRefresh.clear();
    // The information panel shows the focused bookmark's title and keywords.
    const TNodeData* focused = panel->NodeData(panel->cItems->currentIndex());
    if (focused && listed.contains(focused->ID))
        panel->UpdateBookmarkPanel();
    if (applied || FProgressWaiting)
        showProgress();
    FProgressWaiting = false;
    endRunIfDone();
    if (!FResults.empty())
        scheduleBatch();
}

bool TLinkCheckCommands::applyResult(const TLinkCheckResult& result, TRecordChange& change, QList<qint32>& listed)
{
    // Answers of checks that were cancelled, or that belong to a collection no longer
    // open, have no bookmark to go to.
    qint32 earlier = 0;
    if (!FPending.Finish(result.BookmarkID, earlier))
        return false;
    ++FForm.FChecksFinished;
    FMessage = result.Message;
    TMyBookmark* collection = FForm.Collection();
    const int position = collection ? collection->IndexOfID(result.BookmarkID) : -1;
    if (position < 0)
        return true;
    // "Being checked" was never the record's own status: the edit, and its undo, start
    // from the status before the check.
    if (collection->Items(position).SiteStatus == StatusChecking)
        collection->Items(position).SiteStatus = earlier;
    TMyBookmarkItem& record = change.Edit(collection->Items(position));
    // A bookmark no longer listed (another category is shown) gets only its status.
    if (FForm.pnItem->model()->rowOfID(result.BookmarkID) < 0) {
        record.SiteStatus = result.StatusCode;
        return true;
    }
    ApplyLinkCheckResult(record, result, {Options().UpdateTitle, Options().UpdateProperties});
    listed.append(result.BookmarkID);
    return true;
}

void TLinkCheckCommands::showProgress()
{
    if (FForm.FChecksStarted == 0)
        return;
    const QString line = QStringLiteral("(%1/%2) ").arg(FForm.FChecksFinished).arg(FForm.FChecksStarted) + FMessage;
    FForm.SetStatusPanelText(0, line);
    emit progressShown(line);
}

void TLinkCheckCommands::endRunIfDone()
{
    if (FForm.FChecksStarted == 0 || FForm.FChecksFinished < FForm.FChecksStarted)
        return;
    if (!FStartQueue.empty() || !FResults.empty())
        return;
    forgetRun();
    FForm.ShowNotice(StateText("Information"), StringsText("The checking is completed"), 5);
    FForm.UpdateStatusAndCaption();
}

void TLinkCheckCommands::forgetRun()
{
    FStartTimer->stop();
    FStartQueue.clear();
    FRowsToRefresh.clear();
    FForm.FChecksStarted = 0;
    FForm.FChecksFinished = 0;
    FMessage.clear();
    FProgressWaiting = false;
}

void TLinkCheckCommands::onBookmarksDeleted(const QList<int>& ids)
{
    // A later bookmark may get a deleted one's ID: its check must not write there.
    const QSet<int> deleted(ids.begin(), ids.end());
    FForm.FChecksStarted -= int(std::erase_if(FStartQueue, [&deleted](qint32 id) { return deleted.contains(id); }));
    for (int id : ids) {
        if (FPending.Finish(id)) {
            FChecker->Cancel(id);
            ++FForm.FChecksFinished;
        }
    }
    endRunIfDone();
}

void TLinkCheckCommands::onCollectionReplaced()
{
    // The records of the checks are gone; the new collection may use the same IDs.
    FChecker->CancelAll();
    FBatchTimer->stop();
    FResults.clear();
    FPending.Clear();
    forgetRun();
}

void TLinkCheckCommands::CancelForClose()
{
    FChecker->CancelAll();
    FBatchTimer->stop();
    applyBatch(true);
    if (TMyBookmark* collection = FForm.Collection())
        FPending.RestoreAll(*collection);
    FPending.Clear();
    forgetRun();
}

TPendingChecks::TSaveScope TLinkCheckCommands::EarlierStatusForSave() const
{
    return TPendingChecks::TSaveScope(FPending, FForm.Collection());
}

#pragma once

#include "web/link_checker.h"
#include "web/pending_checks.h"

#include <QList>
#include <QObject>
#include <QString>

#include <deque>

class QTimer;
class TfrmMain;
class TRecordChange;

// The link checks of the main window: cmdCheckItems checks every row of the bookmark list,
// mnuItemCheck the selected rows. One TLinkChecker does the network work. Its answers are
// kept and applied together at most every 50 ms, one list update per batch, so a run over a
// long list leaves the window responsive. A second run joins the counters of the one still
// going; the completion notice comes once, when both are done.
class TLinkCheckCommands : public QObject {
    Q_OBJECT
public:
    explicit TLinkCheckCommands(TfrmMain& form);

    void cmdCheckItemsClick();
    void mnuItemCheckClick();
    // Starts checks of these bookmarks; their records and rows show StatusChecking until
    // the answer comes. One already being checked is not checked twice.
    void CheckBookmarks(const QList<qint32>& ids);

    // The window closes: answers already in are applied, the other checks stop and their
    // bookmarks get back the status they had before.
    void CancelForClose();
    // While the returned scope lives, bookmarks still being checked hold their earlier
    // status, so that a save writes that instead of StatusChecking.
    TPendingChecks::TSaveScope EarlierStatusForSave() const;

signals:
    // A progress line went into the status bar.
    void progressShown(const QString& line);

private:
    bool confirm(int count);
    void onProgress(qint32 bookmarkID, const QString& message);
    void onChecked(const TLinkCheckResult& result);
    void onBookmarksDeleted(const QList<int>& ids);
    void onCollectionReplaced();
    void startSlice();
    void scheduleBatch();
    // Applies the answers in; unless wholly, only for a share of the batch interval.
    void applyBatch(bool wholly);
    // False for an answer no check waits for.
    bool applyResult(const TLinkCheckResult& result, TRecordChange& change, QList<qint32>& listed);
    void endRunIfDone();
    void showProgress();
    void forgetRun();

    TfrmMain& FForm;
    TLinkChecker* FChecker = nullptr;
    TPendingChecks FPending;
    std::deque<qint32> FStartQueue; // asked for, not started yet
    QList<qint32> FRowsToRefresh;   // started since the last batch
    std::deque<TLinkCheckResult> FResults;
    QString FMessage; // the latest progress text
    bool FProgressWaiting = false;
    QTimer* FBatchTimer = nullptr;
    QTimer* FStartTimer = nullptr;
    // The results of one run are undone as one step.
    quint64 FRunKey = 0;
};

#pragma once

#include "web/link_check_types.h"
#include "web/page_request_proxy.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

class QThread;
class TLinkCheckExchange;
class TLinkCheckWorker;
struct TLinkCheckEvent;

// Checks the addresses of many bookmarks: status, size, title, keywords and description.
// The network work and the page scans run on a few worker threads with a bounded number of
// requests at once (overall and per host); the rest waits in a queue, and every job is
// checked in the end (a host whose checks time out twice in a row gets no more requests in
// that run: its waiting checks end at once as not answering). Results come back on the
// thread that owns the checker, a slice at a time, so a long run never stalls that
// thread's event loop. Used by the main window and by `linkhoard-cli check`; it never
// touches records itself.
class TLinkChecker : public QObject {
    Q_OBJECT
public:
    explicit TLinkChecker(QObject* parent = nullptr);
    ~TLinkChecker() override;                      // cancels everything; no signal after

    void SetProxy(const TProxySettings& proxy);    // copied for the checks enqueued after
    void SetLimits(const TLinkCheckLimits& limits);
    void Enqueue(const QList<TLinkCheckJob>& jobs); // joins the current run (counters add up)
    // Queued or running: dropped, no result. When this leaves no check of the run and some
    // were checked, RunFinished follows.
    void Cancel(qint32 bookmarkID);
    // Drops every check and ends the run without RunFinished.
    void CancelAll();
    int Started() const { return m_started; }   // checks of the current run, queued ones included; 0 between runs
    int Finished() const { return m_finished; }
    bool IsChecking(qint32 bookmarkID) const { return m_checking.contains(bookmarkID); }

signals:
    void Progress(qint32 bookmarkID, const QString& message); // "Connecting ..." / "Retrieve ..."
    void Checked(const TLinkCheckResult& result);             // on the thread that owns the checker
    void RunFinished();                                       // once, when Finished reaches Started

private:
    struct TPending {
        qint32 BookmarkID = 0;
        QString Address;
    };

    struct TToAdd {
        quint64 Token;
        std::shared_ptr<const TLinkCheckSetup> Setup; // as it was at the Enqueue
    };

    void startWorkers();
    void addWaiting();
    template <typename Step>
    void onEveryWorker(Step step);
    void pumpWorkers();
    void drainEvents();
    // False when the checker was deleted by a slot of the signal it sent.
    bool deliver(TLinkCheckEvent& event);
    void forget(quint64 token);
    void endRunWhenDone();

    std::shared_ptr<TLinkCheckExchange> m_exchange;
    std::vector<QThread*> m_threads;
    std::vector<TLinkCheckWorker*> m_workers;
    std::shared_ptr<const TLinkCheckSetup> m_setup;
    TLinkCheckLimits m_limits;
    QHash<quint64, TPending> m_pending;     // token → job, until its result is delivered
    std::deque<TToAdd> m_toAdd;             // enqueued, not yet handed to the workers' queue
    bool m_addPosted = false;
    QHash<qint32, int> m_checking;  // bookmark ID → its pending checks
    quint64 m_nextToken = 1;
    int m_started = 0;
    int m_finished = 0;
};

struct TOptions;
// The bounds of the settings (CheckRequests, CheckRequestsPerHost, CheckDeadline).
TLinkCheckLimits LinkCheckLimitsFromOptions(const TOptions& options);

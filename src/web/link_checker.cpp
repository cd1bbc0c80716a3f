/*
 * Checks bookmark addresses on worker threads and reports back through signals on the owner's
 * thread. Enqueue gives each job a token and keeps it in m_pending; addWaiting moves the tokens in
 * slices into the shared exchange and tells the workers to pump it. Their events come back through
 * the exchange to drainEvents, and deliver looks each one up in m_pending by token. An event whose
 * token is gone is dropped, so erasing the entry is enough to silence a check, even one that a
 * worker is still busy with. The run ends when m_finished reaches m_started.
 */
#include "web/link_checker.h"

#include "settings/my_strings.h"
#include "settings/options.h"
#include "system/status_text.h"
#include "web/link_check_exchange.h"
#include "web/link_check_worker.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

// The owner's event loop gets its turn at least this often while results come in.
constexpr qint64 kDeliverySliceMs = 8;
// Checks handed to the workers' queue in one step of the owner.
constexpr std::size_t kAddSlice = 4096;

// Between 1 and 4, so 16 cores still give 4 workers and an unknown core count gives 1.
int WorkerCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

} // namespace

TLinkChecker::TLinkChecker(QObject* parent)
    : QObject(parent)
    , m_setup(std::make_shared<const TLinkCheckSetup>())
{
    // The call is queued, so drainEvents runs on the owner's thread whichever thread the exchange
    // calls this from.
    m_exchange = std::make_shared<TLinkCheckExchange>(WorkerCount(), [this] {
        QMetaObject::invokeMethod(this, &TLinkChecker::drainEvents, Qt::QueuedConnection);
    });
    SetLimits(TLinkCheckLimits{});
}

TLinkChecker::~TLinkChecker()
{
    // The exchange is closed before the threads are told to quit. Each wait is needed because the
    // QThread objects are children of this one and must not be destroyed while they run.
    m_exchange->Close();
    for (QThread* thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

void TLinkChecker::SetProxy(const TProxySettings& proxy)
{
    // A changed copy replaces the setup instead of editing it: checks already enqueued share the
    // old object and keep the values they started with.
    auto setup = std::make_shared<TLinkCheckSetup>(*m_setup);
    setup->Proxy = proxy;
    m_setup = std::move(setup);
}

void TLinkChecker::SetLimits(const TLinkCheckLimits& limits)
{
    m_limits = limits;
    auto setup = std::make_shared<TLinkCheckSetup>(*m_setup);
    setup->StallTimeoutMs = limits.StallTimeoutMs;
    // A deadline of 0 or less is held at one second, that is 1000 ms.
    setup->DeadlineMs = std::max(1, limits.DeadlineSeconds) * 1000;
    setup->MaxBytes = limits.MaxBytes;
    m_setup = std::move(setup);
    m_exchange->SetBounds(limits.Requests, limits.PerHost);
    // Raised bounds may let waiting checks start now. Before the first Enqueue there are no
    // workers and this does nothing.
    pumpWorkers();
}

void TLinkChecker::Enqueue(const QList<TLinkCheckJob>& jobs)
{
    if (jobs.isEmpty())
        return;
    startWorkers();
    m_pending.reserve(m_pending.size() + jobs.size());
    m_checking.reserve(m_checking.size() + jobs.size());
    for (const TLinkCheckJob& job : jobs) {
        // A token names one check, not one bookmark: a bookmark listed twice gets two tokens and a
        // count of 2 in m_checking.
        const quint64 token = m_nextToken++;
        m_pending.insert(token, {job.BookmarkID, job.Address});
        ++m_checking[job.BookmarkID];
        m_toAdd.push_back({token, m_setup});
    }
    m_started += static_cast<int>(jobs.size());
    addWaiting();
}

void TLinkChecker::addWaiting()
{
    // A slice at a time (hosts worked out, the shared queue filled): a run of 100,000 leaves
    // the owner's event loop free between slices, and the first pages are asked for at once.
    m_addPosted = false;
    QList<TQueuedCheck> checks;
    checks.reserve(static_cast<qsizetype>(std::min(m_toAdd.size(), kAddSlice)));
    // Cancelled entries count towards the slice too, so a step stays bounded: 10,000 jobs go over
    // as 4096, 4096 and 1808.
    for (std::size_t i = 0; i < kAddSlice && !m_toAdd.empty(); ++i) {
        TToAdd next = std::move(m_toAdd.front());
        m_toAdd.pop_front();
        const auto it = m_pending.constFind(next.Token);
        if (it == m_pending.constEnd())
            continue;  // cancelled meanwhile
        checks.append({next.Token, it->Address, LinkCheckHost(it->Address), std::move(next.Setup)});
    }
    if (!checks.isEmpty()) {
        m_exchange->Add(std::move(checks));
        pumpWorkers();
    }
    if (!m_toAdd.empty() && !m_addPosted) {
        m_addPosted = true;
        QMetaObject::invokeMethod(this, &TLinkChecker::addWaiting, Qt::QueuedConnection);
    }
}

void TLinkChecker::Cancel(qint32 bookmarkID)
{
    if (!m_checking.contains(bookmarkID))
        return;
    // The tokens are collected first because forget erases from m_pending, which must not happen
    // during the walk.
    QList<quint64> tokens;  // a rare step: a walk over the pending checks is fine
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it->BookmarkID == bookmarkID)
            tokens.append(it.key());
    }
    for (const quint64 token : tokens) {
        forget(token);
        // The check leaves the run's total: with 5 started, 3 finished and the last 2 cancelled,
        // the total drops to 3 and the run ends.
        --m_started;
        // When the exchange did not hold the check, a worker may have it. Which one is not
        // recorded here, so all are asked. A token still in m_toAdd is skipped later by
        // addWaiting.
        if (!m_exchange->Remove(token))
            onEveryWorker([token](TLinkCheckWorker* worker) { worker->Abort(token); });
    }
    endRunWhenDone();
}

void TLinkChecker::CancelAll()
{
    m_toAdd.clear();
    m_exchange->Clear();
    onEveryWorker([](TLinkCheckWorker* worker) { worker->AbortAll(); });
    // Events already on their way find no entry here and are dropped. Tokens are not restarted, so
    // a late event cannot match a check of a later run.
    m_pending.clear();
    m_checking.clear();
    m_started = 0;
    m_finished = 0;
}

void TLinkChecker::startWorkers()
{
    if (!m_threads.empty())
        return;
    for (int i = 0; i < WorkerCount(); ++i) {
        auto* thread = new QThread(this);
        thread->setObjectName(QStringLiteral("Link check %1").arg(i + 1));
        // Created without a parent, since Qt does not move an object that has one to another
        // thread.
        auto* worker = new TLinkCheckWorker(m_exchange);
        worker->moveToThread(thread);
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        thread->start(QThread::LowPriority);
        m_threads.push_back(thread);
        m_workers.push_back(worker);
    }
}

template <typename Step>
void TLinkChecker::onEveryWorker(Step step)
{
    // The worker is the context object, so the step runs in that worker's own thread.
    for (TLinkCheckWorker* worker : m_workers)
        QMetaObject::invokeMethod(worker, [worker, step] { step(worker); }, Qt::QueuedConnection);
}

void TLinkChecker::pumpWorkers()
{
    onEveryWorker([](TLinkCheckWorker* worker) { worker->Pump(); });
}

void TLinkChecker::drainEvents()
{
    QElapsedTimer slice;
    slice.start();
    bool roomAgain = false;
    while (std::optional<TLinkCheckEvent> event = m_exchange->TakeEvent(roomAgain)) {
        if (roomAgain) {
            // Cleared before the next TakeEvent, so that one report of room causes one pump.
            roomAgain = false;
            pumpWorkers();
        }
        // The checker no longer exists here, so no member may be touched on the way out.
        if (!deliver(*event))
            return;
        // Measured after a delivery, so each turn handles at least one event however slow the
        // slots are.
        if (slice.elapsed() >= kDeliverySliceMs) {
            // The rest after the events that came in meanwhile; the event is still posted.
            QMetaObject::invokeMethod(this, &TLinkChecker::drainEvents, Qt::QueuedConnection);
            return;
        }
    }
    // The call that found no event may still have reported room.
    if (roomAgain)
        pumpWorkers();
}

bool TLinkChecker::deliver(TLinkCheckEvent& event)
{
    const auto it = m_pending.constFind(event.Token);
    if (it == m_pending.constEnd())
        return true;  // cancelled
    // A copy, because forget erases the entry and a slot may change m_pending while the signal is
    // sent.
    const TPending pending = *it;
    QPointer<TLinkChecker> alive(this);
    switch (event.Stage) {
    case TLinkCheckEvent::TStage::Connecting:
        emit Progress(pending.BookmarkID, StateText("Connecting") + ' ' + pending.Address + QStringLiteral(" ... "));
        break;
    case TLinkCheckEvent::TStage::Retrieve:
        emit Progress(pending.BookmarkID, StateText("Retrieve") + ' ' + pending.Address + QStringLiteral(" ... "));
        break;
    case TLinkCheckEvent::TStage::Done: {
        TLinkCheckResult result = std::move(event.Result);
        result.BookmarkID = pending.BookmarkID;
        result.Address = pending.Address;
        result.Message = result.Error.isEmpty()
                             ? StateText("Completed") + ' ' + pending.Address + QStringLiteral(" : ") + StatusText(result.StatusCode)
                             : StateText("Error") + QStringLiteral(". ") + result.Error;
        // Forgotten and counted before the signal, so that a slot already sees the new counters
        // and can enqueue the same bookmark again.
        forget(event.Token);
        ++m_finished;
        emit Checked(result);
        if (alive)
            endRunWhenDone();
        break;
    }
    }
    return !alive.isNull();
}

void TLinkChecker::forget(quint64 token)
{
    const auto it = m_pending.find(token);
    if (it == m_pending.end())
        return;
    const auto count = m_checking.find(it->BookmarkID);
    // The bookmark stays listed until its last check is gone, which keeps IsChecking true for the
    // second of two checks.
    if (count != m_checking.end() && --*count == 0)
        m_checking.erase(count);
    m_pending.erase(it);
}

void TLinkChecker::endRunWhenDone()
{
    if (m_started == 0 || m_finished != m_started)
        return;
    // Reset before the signal, so that a slot which enqueues more starts a new run from zero. The
    // signal comes last because a slot may delete the checker.
    m_started = 0;
    m_finished = 0;
    m_exchange->ForgetSilentHosts();
    emit RunFinished();
}

TLinkCheckLimits LinkCheckLimitsFromOptions(const TOptions& options)
{
    // The stall timeout and the size limit keep their defaults, as no option is read for them.
    TLinkCheckLimits limits;
    limits.Requests = options.CheckRequests;
    limits.PerHost = options.CheckRequestsPerHost;
    limits.DeadlineSeconds = options.CheckDeadline;
    return limits;
}

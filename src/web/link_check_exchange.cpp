/*
 * Hands checks to the worker threads and their events back to the owner under one mutex. Checks
 * enter through Add and leave through TakeCheck; a worker reports steps with Post and the end with
 * Finish, which also frees the host's slot in the queue. The owner must read with TakeEvent until
 * it gets nullopt, since that arms the next wake. Time-outs noted in Finish can mark a host as
 * silent until Clear or ForgetSilentHosts.
 */
#include "web/link_check_exchange.h"

#include "system/status_text.h"

#include <QMutexLocker>

#include <algorithm>

TLinkCheckExchange::TLinkCheckExchange(int workers, std::function<void()> wakeOwner)
    : m_wakeOwner(std::move(wakeOwner))
    , m_workers(std::max(1, workers))
{
    SetBounds(TLinkCheckLimits{}.Requests, TLinkCheckLimits{}.PerHost);
}

// The share is rounded up: 64 requests over 10 workers give (64 + 9) / 10 = 7 each. That would
// allow 70, but m_queue still holds the total at 64.
void TLinkCheckExchange::SetBounds(int requests, int perHost)
{
    QMutexLocker lock(&m_mutex);
    m_queue.SetBounds(requests, perHost);
    // Each worker runs its share, so the requests spread over the threads.
    m_workerShare = std::max(1, (std::max(1, requests) + m_workers - 1) / m_workers);
}

void TLinkCheckExchange::Add(QList<TQueuedCheck> checks)
{
    QMutexLocker lock(&m_mutex);
    std::vector<TLinkCheckEvent> ended;
    for (TQueuedCheck& check : checks) {
        if (!check.Host.isEmpty() && m_silentHosts.contains(check.Host))
            ended.push_back(NotAnswering(check.Token));
        else
            m_queue.Add(std::move(check));
    }
    if (!ended.empty())
        postLocked(ended);
}

bool TLinkCheckExchange::Remove(quint64 token)
{
    QMutexLocker lock(&m_mutex);
    return m_queue.Remove(token);
}

void TLinkCheckExchange::Clear()
{
    QMutexLocker lock(&m_mutex);
    m_queue.Clear();
    m_events.clear();
    m_wakePosted = false;
    m_timeOutsInARow.clear();
    m_silentHosts.clear();
}

void TLinkCheckExchange::ForgetSilentHosts()
{
    QMutexLocker lock(&m_mutex);
    m_timeOutsInARow.clear();
    m_silentHosts.clear();
}

std::optional<TLinkCheckEvent> TLinkCheckExchange::TakeEvent(bool& roomAgain)
{
    QMutexLocker lock(&m_mutex);
    if (m_events.empty()) {
        m_wakePosted = false;
        return std::nullopt;
    }
    TLinkCheckEvent event = std::move(m_events.front());
    m_events.pop_front();
    // Held workers resume at half of EventRoom, 2048 unread events, so they do not stop and start
    // around the limit. roomAgain is not reset here; the caller sets it to false beforehand.
    if (m_workersHeld && m_events.size() <= EventRoom / 2) {
        m_workersHeld = false;
        roomAgain = true;
    }
    return event;
}

void TLinkCheckExchange::Close()
{
    // Wakes run under this same lock, so none is still under way once Close returns.
    QMutexLocker lock(&m_mutex);
    m_open = false;
    m_queue.Clear();
    m_events.clear();
}

std::optional<TQueuedCheck> TLinkCheckExchange::TakeCheck(int running)
{
    QMutexLocker lock(&m_mutex);
    if (!m_open || running >= m_workerShare)
        return std::nullopt;
    if (m_events.size() >= EventRoom) {
        m_workersHeld = true;
        return std::nullopt;
    }
    return m_queue.TakeNext();
}

void TLinkCheckExchange::Post(std::vector<TLinkCheckEvent> events)
{
    QMutexLocker lock(&m_mutex);
    postLocked(events);
}

void TLinkCheckExchange::Finish(const QString& host, std::vector<TLinkCheckEvent> events)
{
    QMutexLocker lock(&m_mutex);
    m_queue.Done(host);
    noteOutcomeLocked(host, events);
    postLocked(events);
}

void TLinkCheckExchange::noteOutcomeLocked(const QString& host, std::vector<TLinkCheckEvent>& events)
{
    if (host.isEmpty() || events.empty() || events.back().Stage != TLinkCheckEvent::TStage::Done)
        return;
    // The first time-out counts 1, the second in a row 2, which makes the host silent. Another
    // outcome, even an error, starts the count anew.
    if (events.back().Result.StatusCode != StatusTimedOut) {
        m_timeOutsInARow.remove(host);
        return;
    }
    if (++m_timeOutsInARow[host] < SilentAfterTimeOuts || m_silentHosts.contains(host))
        return;
    m_silentHosts.insert(host);
    // These join the caller's events, so Finish posts them in one batch.
    for (const TQueuedCheck& check : m_queue.TakeWaitingOf(host))
        events.push_back(NotAnswering(check.Token));
}

TLinkCheckEvent TLinkCheckExchange::NotAnswering(quint64 token)
{
    TLinkCheckEvent event{token, TLinkCheckEvent::TStage::Done, {}};
    event.Result.StatusCode = StatusHostNotAnswering;
    event.Result.Error = QStringLiteral("The host is not answering: its last checks timed out");
    return event;
}

void TLinkCheckExchange::postLocked(std::vector<TLinkCheckEvent>& events)
{
    if (!m_open)
        return;
    for (TLinkCheckEvent& event : events)
        m_events.push_back(std::move(event));
    // The callback runs with m_mutex held and must not call back into this class: the mutex is not
    // recursive and would deadlock.
    if (!m_wakePosted) {
        m_wakePosted = true;
        m_wakeOwner();
    }
}

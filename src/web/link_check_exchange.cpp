#include "web/link_check_exchange.h"

#include <QMutexLocker>

#include <algorithm>

TLinkCheckExchange::TLinkCheckExchange(int workers, std::function<void()> wakeOwner)
    : m_wakeOwner(std::move(wakeOwner))
    , m_workers(std::max(1, workers))
{
    SetBounds(TLinkCheckLimits{}.Requests, TLinkCheckLimits{}.PerHost);
}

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
    for (TQueuedCheck& check : checks)
        m_queue.Add(std::move(check));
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
    if (m_workersHeld && m_events.size() <= EventRoom / 2) {
        m_workersHeld = false;
        roomAgain = true;
    }
    return event;
}

void TLinkCheckExchange::Close()
{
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
    postLocked(events);
}

void TLinkCheckExchange::postLocked(std::vector<TLinkCheckEvent>& events)
{
    if (!m_open)
        return;
    for (TLinkCheckEvent& event : events)
        m_events.push_back(std::move(event));
    if (!m_wakePosted) {
        m_wakePosted = true;
        m_wakeOwner();
    }
}

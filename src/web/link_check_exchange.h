#pragma once

#include "web/link_check_queue.h"
#include "web/link_check_types.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A step of one check, on its way from a worker to the owner.
struct TLinkCheckEvent {
    enum class TStage { Connecting, Retrieve, Done };
    quint64 Token = 0;
    TStage Stage = TStage::Done;
    TLinkCheckResult Result;  // Done only; the owner adds the bookmark and the message
};

// What the checker and its workers share, behind one lock: the queue of waiting checks and
// the events on their way back. The owner is woken once per batch of events, not once per
// event, and workers take no new check while the owner has many events still to read, so
// a busy owner keeps memory bounded instead of piling up results.
class TLinkCheckExchange {
public:
    TLinkCheckExchange(int workers, std::function<void()> wakeOwner);

    // The owner's side.
    void SetBounds(int requests, int perHost);
    void Add(QList<TQueuedCheck> checks);
    bool Remove(quint64 token);  // false when the check is not waiting any more
    void Clear();
    // The next event; nullopt when none waits (the next one wakes the owner again).
    // `roomAgain` turns true when workers held back for the owner may go on.
    std::optional<TLinkCheckEvent> TakeEvent(bool& roomAgain);
    // The owner is going away: it is never woken again.
    void Close();

    // The workers' side. A worker with `running` checks of its own asks for the next one.
    std::optional<TQueuedCheck> TakeCheck(int running);
    void Post(std::vector<TLinkCheckEvent> events);
    // The check of `host` has ended with these events. After the host's checks timed out
    // twice in a row, its waiting checks (and those added later in the run) end at once as
    // not answering, so a dead host does not hold its slots for a time-out per link.
    void Finish(const QString& host, std::vector<TLinkCheckEvent> events);
    // The run has ended: hosts get a fresh chance in the next one.
    void ForgetSilentHosts();

    // Time-outs in a row after which a host counts as not answering.
    static constexpr int SilentAfterTimeOuts = 2;

    // Events the owner may leave unread before workers wait.
    static constexpr std::size_t EventRoom = 4096;

private:
    void postLocked(std::vector<TLinkCheckEvent>& events);
    void noteOutcomeLocked(const QString& host, std::vector<TLinkCheckEvent>& events);
    static TLinkCheckEvent NotAnswering(quint64 token);

    QMutex m_mutex;
    TLinkCheckQueue m_queue;
    std::deque<TLinkCheckEvent> m_events;
    QHash<QString, int> m_timeOutsInARow;  // by host
    QSet<QString> m_silentHosts;
    std::function<void()> m_wakeOwner;
    int m_workers;
    int m_workerShare = 64;
    bool m_wakePosted = false;
    bool m_workersHeld = false;
    bool m_open = true;
};

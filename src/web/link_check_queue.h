#pragma once

#include "web/link_check_types.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A check waiting for its turn.
struct TQueuedCheck {
    quint64 Token = 0;
    QString Address;
    QString Host;  // LinkCheckHost(Address)
    std::shared_ptr<const TLinkCheckSetup> Setup;
};

// The host a check counts against, in lower case: the host part of a web address (a text
// without a scheme is taken as http, as the page request does); empty for a file path or
// a file: address. Cheap, since a run may hold a hundred thousand addresses.
QString LinkCheckHost(const QString& address);

// Decides which waiting check starts next without passing the bounds: at most `requests`
// running at once, at most `perHost` of them to one host. Hosts take turns, so one host
// with a long queue does not hold up the others. Not thread-safe (TLinkCheckExchange
// guards it).
class TLinkCheckQueue {
public:
    void SetBounds(int requests, int perHost);
    void Add(TQueuedCheck check);
    // The next check that may start now; nullopt when the bounds allow none.
    std::optional<TQueuedCheck> TakeNext();
    // A check taken from here has ended.
    void Done(const QString& host);
    // Drops a waiting check; false when it is not waiting (running, done or unknown).
    bool Remove(quint64 token);
    // Drops every waiting check; running ones still count until Done.
    void Clear();
    // Takes every waiting check of one host out of the queue, in their order.
    std::vector<TQueuedCheck> TakeWaitingOf(const QString& host);

    int Waiting() const { return static_cast<int>(m_waitingTokens.size()); }
    int Running() const { return m_running; }

private:
    struct THost {
        std::deque<TQueuedCheck> Waiting;  // may hold removed checks, skipped when taken
        int Running = 0;
        bool Ready = false;  // in m_ready
    };

    void markReady(const QString& host, THost& state);
    void dropIfIdle(const QString& host);

    QHash<QString, THost> m_hosts;
    std::deque<QString> m_ready;  // hosts with waiting checks and room, in turn
    QSet<quint64> m_waitingTokens;
    int m_requests = 64;
    int m_perHost = 6;
    int m_running = 0;
};

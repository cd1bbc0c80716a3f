/*
 * Finds the host an address counts against and picks the next check to start, host by host. Add
 * appends a check to its host's list and gives the host a turn in m_ready if it has room. TakeNext
 * serves the front host and sends it to the back while it has more to do; Done returns the slot,
 * which can give a host at its bound a turn again. m_waitingTokens tells which listed checks still
 * count.
 */
#include "web/link_check_queue.h"

#include <algorithm>

QString LinkCheckHost(const QString& address)
{
    const QStringView text = QStringView(address).trimmed();
    qsizetype start = 0;
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        if (text.first(schemeEnd).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            return QString();
        start = schemeEnd + 3;
    } else if (text.isEmpty() || text.front() == u'/' || text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        return QString();
    }
    qsizetype end = start;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?' && text[end] != u'#')
        ++end;
    // For "me@Host:80/a" the authority is "me@Host:80"; dropping the user part and the port leaves
    // "Host", returned as "host".
    QStringView authority = text.sliced(start, end - start);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.sliced(at + 1);
    // An IPv6 address has colons of its own, so the closing bracket ends it: "[::1]:80" gives
    // "[::1]".
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        authority = close >= 0 ? authority.first(close + 1) : authority;
    } else {
        const qsizetype colon = authority.indexOf(u':');
        if (colon >= 0)
            authority = authority.first(colon);
    }
    return authority.toString().toLower();
}

void TLinkCheckQueue::SetBounds(int requests, int perHost)
{
    m_requests = std::max(1, requests);
    m_perHost = std::max(1, perHost);
    // A raised bound can give room to hosts that were full; without this they would wait for their
    // next Done.
    for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it)
        markReady(it.key(), it.value());
}

void TLinkCheckQueue::Add(TQueuedCheck check)
{
    const QString host = check.Host;
    m_waitingTokens.insert(check.Token);
    THost& state = m_hosts[host];
    state.Waiting.push_back(std::move(check));
    markReady(host, state);
}

std::optional<TQueuedCheck> TLinkCheckQueue::TakeNext()
{
    // With two checks for host A, one for B and room for all, the order is A, B, A. A host left
    // with no valid check loses its turn and the loop tries the next.
    while (m_running < m_requests && !m_ready.empty()) {
        const QString host = m_ready.front();
        m_ready.pop_front();
        THost& state = m_hosts[host];
        state.Ready = false;
        while (!state.Waiting.empty() && !m_waitingTokens.contains(state.Waiting.front().Token))
            state.Waiting.pop_front();
        if (state.Waiting.empty()) {
            dropIfIdle(host);
            continue;
        }
        TQueuedCheck check = std::move(state.Waiting.front());
        state.Waiting.pop_front();
        m_waitingTokens.remove(check.Token);
        ++state.Running;
        ++m_running;
        markReady(host, state);  // to the back of the turn
        return check;
    }
    return std::nullopt;
}

void TLinkCheckQueue::Done(const QString& host)
{
    const auto it = m_hosts.find(host);
    if (it == m_hosts.end() || it->Running == 0)
        return;
    --it->Running;
    --m_running;
    // This must come before dropIfIdle, which may erase the entry that the iterator points to.
    markReady(host, *it);
    dropIfIdle(host);
}

bool TLinkCheckQueue::Remove(quint64 token)
{
    // Just the token goes; the check stays in its host's list until TakeNext, TakeWaitingOf or
    // Clear discards it.
    return m_waitingTokens.remove(token);
}

void TLinkCheckQueue::Clear()
{
    m_waitingTokens.clear();
    m_ready.clear();
    for (auto it = m_hosts.begin(); it != m_hosts.end();) {
        it->Waiting.clear();
        it->Ready = false;
        // Hosts with running checks stay, so that Done can still count them down.
        it = it->Running == 0 ? m_hosts.erase(it) : std::next(it);
    }
}

std::vector<TQueuedCheck> TLinkCheckQueue::TakeWaitingOf(const QString& host)
{
    std::vector<TQueuedCheck> taken;
    const auto it = m_hosts.find(host);
    if (it == m_hosts.end())
        return taken;
    for (TQueuedCheck& check : it->Waiting) {
        if (m_waitingTokens.remove(check.Token))
            taken.push_back(std::move(check));
    }
    it->Waiting.clear();  // a turn it still holds in m_ready is skipped when taken
    dropIfIdle(host);
    return taken;
}

void TLinkCheckQueue::markReady(const QString& host, THost& state)
{
    if (state.Ready || state.Waiting.empty() || state.Running >= m_perHost)
        return;
    state.Ready = true;
    m_ready.push_back(host);
}

void TLinkCheckQueue::dropIfIdle(const QString& host)
{
    const auto it = m_hosts.find(host);
    // A host still in m_ready must stay: if it were dropped and added again, it would get a second
    // turn in the line.
    if (it != m_hosts.end() && it->Running == 0 && it->Waiting.empty() && !it->Ready)
        m_hosts.erase(it);
}

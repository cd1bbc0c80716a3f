/*
 * Runs the checks of one worker. Pump takes checks from the exchange and start either finishes a
 * local file at once or launches a request and keeps it in m_running under its token. When a
 * request signals its end, onFinished removes the entry, turns the response into a result, hands
 * it to the exchange and pumps again, so finished requests draw in the next checks.
 */
#include "web/link_check_worker.h"

#include "web/link_check_exchange.h"
#include "web/link_check_outcome.h"
#include "web/page_request.h"
#include "web/plain_http_connections.h"
#include "web/plain_http_get.h"

#include <QNetworkAccessManager>

TLinkCheckWorker::TLinkCheckWorker(std::shared_ptr<TLinkCheckExchange> exchange)
    : m_exchange(std::move(exchange))
    , m_connections(new TPlainHttpConnections(this))
{
}

// The requests are children of this object and are deleted by the QObject destructor, after
// members such as m_running are gone. Disconnecting first keeps a late signal from reaching them.
TLinkCheckWorker::~TLinkCheckWorker()
{
    // The requests go with their client; nothing is posted any more.
    for (const TRunning& running : std::as_const(m_running))
        running.Request->disconnect(this);
}

void TLinkCheckWorker::Pump()
{
    // The size is read anew each round: a started request uses up room, a local file does not.
    while (auto check = m_exchange->TakeCheck(static_cast<int>(m_running.size())))
        start(std::move(*check));
}

void TLinkCheckWorker::Abort(quint64 token)
{
    const auto it = m_running.constFind(token);
    // The entry stays in m_running until the request signals its end; a token that is not running
    // is ignored.
    if (it != m_running.constEnd())
        it->Cancel();
}

void TLinkCheckWorker::AbortAll()
{
    for (const TRunning& running : std::as_const(m_running))
        running.Cancel();
}

void TLinkCheckWorker::start(TQueuedCheck check)
{
    using TStage = TLinkCheckEvent::TStage;
    std::vector<TLinkCheckEvent> events;
    events.push_back({check.Token, TStage::Connecting, {}});
    const QString path = LinkCheckLocalFile(check.Address);
    if (!path.isEmpty()) {
        events.push_back({check.Token, TStage::Done, LinkCheckResultOfFile(path)});
        // Both steps go out in one batch, and Finish frees the slot that TakeCheck took for this
        // host.
        m_exchange->Finish(check.Host, std::move(events));
        return;
    }

    const TLinkCheckSetup& setup = *check.Setup;
    const QUrl url = TPageRequest::RequestUrl(check.Address);
    // The plain client serves http without a proxy; https, or any address with the proxy enabled,
    // takes the page request.
    TRunning running = url.scheme() == QLatin1String("http") && !setup.Proxy.ProxyEnable
                           ? plainGet(check.Token, url, setup)
                           : pageRequest(check.Token, check.Address, setup);
    // Finish needs the same host text that the queue counted the check under.
    running.Host = check.Host;
    m_running.insert(check.Token, running);
    events.push_back({check.Token, TStage::Retrieve, {}});
    m_exchange->Post(std::move(events));
}

TLinkCheckWorker::TRunning TLinkCheckWorker::plainGet(quint64 token, const QUrl& url, const TLinkCheckSetup& setup)
{
    auto* get = new TPlainHttpGet(m_connections, this);
    // The slot captures the token, not the request, so a signal for an entry already removed finds
    // nothing and is ignored.
    connect(get, &TPlainHttpGet::finished, this, [this, token] { onFinished(token); });
    get->setTimeoutMs(setup.StallTimeoutMs);
    get->setDeadlineMs(setup.DeadlineMs);
    get->setMaxBytes(setup.MaxBytes);
    get->start(url);
    return {get, [get] { get->cancel(); }, [get] { return get->response(); }, {}};
}

TLinkCheckWorker::TRunning TLinkCheckWorker::pageRequest(quint64 token, const QString& address,
                                                         const TLinkCheckSetup& setup)
{
    auto* request = new TPageRequest(managerFor(setup.Proxy), this);
    connect(request, &TPageRequest::finished, this, [this, token] { onFinished(token); });
    request->setProxy(setup.Proxy);
    request->setTimeoutMs(setup.StallTimeoutMs);
    request->setDeadlineMs(setup.DeadlineMs);
    request->setMaxBytes(setup.MaxBytes);
    request->start(address);
    return {request, [request] { request->cancel(); }, [request] { return request->response(); }, {}};
}

void TLinkCheckWorker::onFinished(quint64 token)
{
    const auto it = m_running.find(token);
    if (it == m_running.end())
        return;
    const TRunning running = *it;
    // The entry goes before Pump, so the freed room counts at once. The copy keeps Response
    // usable, and deleteLater is needed because the request is still emitting its signal.
    m_running.erase(it);
    running.Request->deleteLater();
    std::vector<TLinkCheckEvent> done;
    done.push_back({token, TLinkCheckEvent::TStage::Done, LinkCheckResultOfResponse(running.Response())});
    m_exchange->Finish(running.Host, std::move(done));
    Pump();
}

QNetworkAccessManager* TLinkCheckWorker::managerFor(const TProxySettings& proxy)
{
    // The managers stay until the worker ends, since running requests may use them; a run with one
    // proxy setting creates at most one.
    for (const auto& [settings, manager] : m_managers) {
        if (settings == proxy)
            return manager;
    }
    auto* manager = new QNetworkAccessManager(this);
    TPageRequest::ApplyProxy(manager, proxy);
    m_managers.emplace_back(proxy, manager);
    return manager;
}

#pragma once

#include "web/link_check_queue.h"
#include "web/page_request.h"
#include "web/page_request_proxy.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class TLinkCheckExchange;
class TPlainHttpConnections;
class QUrl;

// Runs checks on its own thread: takes them from the exchange while it has room, requests
// the pages (plain http straight over a socket, connections kept for the next page of the
// host; anything else through the page request with one shared HTTP client per proxy
// setting), scans what came and posts each step back. Touches nothing of the owner's.
class TLinkCheckWorker : public QObject {
    Q_OBJECT
public:
    explicit TLinkCheckWorker(std::shared_ptr<TLinkCheckExchange> exchange);
    ~TLinkCheckWorker() override;

    // Starts waiting checks while this worker has room (a queued call from the owner).
    void Pump();
    // Ends a running check; its result still comes and the owner drops it.
    void Abort(quint64 token);
    void AbortAll();

private:
    // A running GET: the plain client or the shared page request.
    struct TRunning {
        QObject* Request = nullptr;
        std::function<void()> Cancel;
        std::function<TPageResponse()> Response;
        QString Host;
    };

    void start(TQueuedCheck check);
    TRunning plainGet(quint64 token, const QUrl& url, const TLinkCheckSetup& setup);
    TRunning pageRequest(quint64 token, const QString& address, const TLinkCheckSetup& setup);
    void onFinished(quint64 token);
    QNetworkAccessManager* managerFor(const TProxySettings& proxy);

    std::shared_ptr<TLinkCheckExchange> m_exchange;
    TPlainHttpConnections* m_connections;
    QHash<quint64, TRunning> m_running;
    std::vector<std::pair<TProxySettings, QNetworkAccessManager*>> m_managers;
};

/*
 * Performs one GET at a time and turns its outcome into m_response and a queued finished().
 * start() resets the state and sends the request, onReadyRead() collects the body up to the cap,
 * and onFinished() sorts the ending into success or an error text. A cancel, the deadline and the
 * cap each set a flag of their own before aborting the reply, since the reply's error alone does
 * not tell them apart. m_generation keeps the timers of an earlier request from touching the
 * current one.
 */
#include "web/page_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

const QByteArray TPageRequest::UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

namespace {

// Whole seconds are shortened: 30000 gives "30 seconds", 1500 gives "1500 ms".
QString SpanText(int milliseconds)
{
    if (milliseconds % 1000 == 0)
        return QStringLiteral("%1 seconds").arg(milliseconds / 1000);
    return QStringLiteral("%1 ms").arg(milliseconds);
}

// Errors Qt reports for an HTTP answer that arrived (as opposed to a broken transfer).
bool IsHttpAnswerError(QNetworkReply::NetworkError error)
{
    // The two ranges are Qt's errors for 4xx and 5xx answers. onFinished() describes those by
    // their status line and not by Qt's error text.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

TNetFailure ReplyFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return TNetFailure::Refused;
    case QNetworkReply::RemoteHostClosedError: return TNetFailure::Reset;
    case QNetworkReply::HostNotFoundError: return TNetFailure::NameNotResolved;
    case QNetworkReply::TimeoutError: return TNetFailure::TimedOut;
    case QNetworkReply::SslHandshakeFailedError: return TNetFailure::Certificate;
    default: return TNetFailure::None;
    }
}

} // namespace

QString TPageRequest::StallMessage(int milliseconds)
{
    return QStringLiteral("The request timed out: no answer within ") + SpanText(milliseconds);
}

QString TPageRequest::DeadlineMessage(int milliseconds)
{
    return QStringLiteral("The request took too long: no complete answer within ") + SpanText(milliseconds);
}

TPageRequest::TPageRequest(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_ownsManager(true)
{
    // The default settings have the proxy off, which gives the client an explicit NoProxy, so it
    // does not fall back on the application-wide proxy.
    setProxy(TProxySettings{});
}

TPageRequest::TPageRequest(QNetworkAccessManager* sharedManager, QObject* parent)
    : QObject(parent)
    , m_manager(sharedManager)
    , m_ownsManager(false)
{
}

TPageRequest::~TPageRequest()
{
    // Disconnected first, because abort() emits finished() and would call onFinished() on an
    // object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TPageRequest::setProxy(const TProxySettings& proxy)
{
    m_proxy = proxy;
    if (m_ownsManager)
        ApplyProxy(m_manager, proxy);
}

void TPageRequest::ApplyProxy(QNetworkAccessManager* manager, const TProxySettings& proxy)
{
    if (!proxy.ProxyEnable) {
        manager->setProxy(QNetworkProxy::NoProxy);
        return;
    }
    // The credentials answer the proxy's challenge; Basic authentication also sends them
    // with every request (see start()).
    manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.ProxyServer.trimmed(),
                                      static_cast<quint16>(proxy.ProxyPort), proxy.ProxyUsername,
                                      proxy.ProxyPassword));
}

void TPageRequest::setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

void TPageRequest::setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

void TPageRequest::setDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }

QUrl TPageRequest::RequestUrl(const QString& address)
{
    const QString text = address.trimmed();
    QUrl url(text, QUrl::TolerantMode);
    // The test looks for "://" and not for a scheme, because QUrl would read "host:8080/x" as
    // having the scheme "host".
    if (!text.contains(QLatin1String("://")))
        url = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

void TPageRequest::start(const QString& address)
{
    // The old request's queued report is dropped, as its generation no longer matches once the
    // number is raised below.
    if (m_running)
        cancel();
    m_response = TPageResponse{};
    m_cancelled = false;
    m_capped = false;
    m_pastDeadline = false;
    m_running = true;
    ++m_generation;

    const QUrl url = RequestUrl(address);
    if (url.isEmpty()) {
        const QString scheme = QUrl(address.trimmed()).scheme();
        finishWithError(scheme.isEmpty() || !address.contains(QLatin1String("://"))
                            ? QStringLiteral("Not a web address: %1").arg(address.trimmed())
                            : QStringLiteral("Unsupported protocol \"%1\"").arg(scheme));
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(m_timeoutMs);
    // Only plain http requests go to the proxy with their headers. An https request travels
    // through a tunnel, so this header would hand the proxy password to the site.
    if (m_proxy.ProxyEnable && m_proxy.BasicAuthentication && url.scheme().toLower() == QLatin1String("http")) {
        const QByteArray credentials = (m_proxy.ProxyUsername + ':' + m_proxy.ProxyPassword).toUtf8();
        request.setRawHeader("Proxy-Authorization", "Basic " + credentials.toBase64());
    }

    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &TPageRequest::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        emit progress(std::min(received, m_maxBytes), total);
    });
    connect(m_reply, &QNetworkReply::finished, this, &TPageRequest::onFinished);
    // The timer is not stopped when the request ends early; the generation it captured makes it
    // harmless to a later request.
    if (m_deadlineMs > 0)
        QTimer::singleShot(m_deadlineMs, this, [this, generation = m_generation] { onDeadline(generation); });
}

void TPageRequest::onDeadline(quint64 generation)
{
    if (generation != m_generation || !m_reply)
        return;
    m_pastDeadline = true;
    m_reply->abort();  // finished() follows through onFinished
}

void TPageRequest::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();  // finished() follows through onFinished
}

TPageResponse TPageRequest::getAndWait(const QString& address)
{
    QEventLoop loop;
    connect(this, &TPageRequest::finished, &loop, &QEventLoop::quit);
    start(address);
    if (m_running)
        loop.exec();
    return m_response;
}

void TPageRequest::onReadyRead()
{
    if (!m_reply || m_capped)
        return;
    // With a cap of 100 and 90 bytes held, at most 10 more are read, so Body does not outgrow the
    // cap.
    const qint64 room = m_maxBytes - m_response.Body.size();
    m_response.Body += m_reply->read(room);
    // A body that exactly fills the cap is not marked as truncated if the reply has finished and
    // nothing is waiting.
    if (m_response.Body.size() >= m_maxBytes && (m_reply->bytesAvailable() > 0 || !m_reply->isFinished())) {
        // Keep what was read and stop the transfer; the rest of the page is not wanted.
        m_capped = true;
        m_response.Truncated = true;
        // m_capped has to be set by now: abort() leads to onFinished(), which would otherwise
        // report the stop as a stall.
        m_reply->abort();
    }
}

void TPageRequest::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // The deletion waits for the event loop, so the reply can still be read through the rest of
    // this method.
    reply->deleteLater();
    m_reply = nullptr;
    if (!m_capped)
        onReadyRead();

    m_response.ContentType = reply->rawHeader("Content-Type");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        m_response.StatusCode = status.toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const bool answered = status.isValid();
    const bool success = answered && m_response.StatusCode >= 200 && m_response.StatusCode < 300;

    QString message;
    TNetFailure failure = TNetFailure::None;
    // The order matters: a cancel, the deadline and Qt's own transfer time-out can all end as
    // OperationCanceledError, so the flags are asked first and what remains is a stall. A 2xx
    // answer stopped by the cap passes through all branches and counts as success.
    if (m_cancelled)
        message = QStringLiteral("Cancelled");
    else if (m_pastDeadline) {
        message = DeadlineMessage(m_deadlineMs);
        failure = TNetFailure::TimedOut;
    } else if (error == QNetworkReply::OperationCanceledError && !m_capped) {
        message = StallMessage(m_timeoutMs);
        failure = TNetFailure::TimedOut;
    } else if (error != QNetworkReply::NoError && !m_capped && (success || !IsHttpAnswerError(error))) {
        message = reply->errorString();  // also a 2xx answer whose body could not be read
        // Once a status line has arrived the host was reached, so no network failure is named; a
        // refused connection has no status and gives Refused.
        failure = answered ? TNetFailure::None : ReplyFailure(error);
    } else if (!success) {
        // Redirects end here too, since they are not followed: a 302 gives a text such as
        // "HTTP/1.1 302 Found".
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        message = QStringLiteral("HTTP/1.1 %1 %2").arg(m_response.StatusCode).arg(reason).trimmed();
    }
    if (!message.isEmpty()) {
        // An error page's body is dropped, while StatusCode and ContentType stay for the caller.
        m_response.Body.clear();
        m_response.Truncated = false;
    }
    finishWithError(message, failure);
}

void TPageRequest::finishWithError(const QString& message, TNetFailure failure)
{
    // Successful requests come through here as well, with an empty message.
    m_response.ErrorMessage = message;
    m_response.Failure = failure;
    // Always report after start() returned, so callers can connect before or after.
    QTimer::singleShot(0, this, [this, generation = m_generation] {
        if (generation != m_generation)
            return;  // a newer request took over
        // m_running stays true until this moment, which is what lets getAndWait() enter its loop
        // before finished() is emitted.
        m_running = false;
        emit finished();
    });
}

#pragma once

#include "web/page_request_proxy.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Why a request got no complete answer, where the network says so.
enum class TNetFailure { None, TimedOut, Refused, Reset, NameNotResolved, Certificate };

// What one GET brought back.
struct TPageResponse {
    int StatusCode = -1;      // of the last response; -1 when no status line arrived
    QByteArray Body;          // only for a 2xx answer; at most the byte cap
    QByteArray ContentType;   // the answer's Content-Type header, as sent
    bool Truncated = false;   // the body reached the cap and the rest was not read
    QString ErrorMessage;     // empty on success
    TNetFailure Failure = TNetFailure::None;  // the kind of a network failure; None for any other error

    bool Succeeded() const { return ErrorMessage.isEmpty(); }
};

// The page request set-up shared by the page fetch and the link checker: one HTTP client
// (and so one cookie store) per object, the old browser User-Agent, the proxy of the
// settings, GET without following redirects (a 3xx answer is the result), http and https
// only with certificates checked, a time-out when the transfer stalls, and a cap on the
// bytes read. Answers other than 2xx end as errors that keep their status code.
//
// Asynchronous: start() returns at once and finished() follows; getAndWait() runs a local
// event loop instead (for worker threads). One request at a time per object.
class TPageRequest : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 DefaultMaxBytes = 8 * 1024 * 1024;
    static const QByteArray UserAgent;

    explicit TPageRequest(QObject* parent = nullptr);
    // Shares an HTTP client (its connections and cookies) with other requests; the client's
    // proxy is then set by its owner, and setProxy() only supplies the Basic credentials.
    explicit TPageRequest(QNetworkAccessManager* sharedManager, QObject* parent = nullptr);
    ~TPageRequest() override;

    void setProxy(const TProxySettings& proxy);
    // The request ends with an error when nothing moved for this long.
    void setTimeoutMs(int milliseconds);
    int timeoutMs() const { return m_timeoutMs; }
    // The request ends with an error after this long in all, moving or not; 0: no limit.
    void setDeadlineMs(int milliseconds);
    void setMaxBytes(qint64 bytes);

    void start(const QString& address);
    // Ends a running request; finished() follows with the error "Cancelled".
    void cancel();
    bool isRunning() const { return m_running; }
    const TPageResponse& response() const { return m_response; }

    TPageResponse getAndWait(const QString& address);

    // The address as a request URL: http or https; a text without a scheme is taken as http.
    // Anything else gives an invalid URL.
    static QUrl RequestUrl(const QString& address);
    // The errors of a stalled request and of one past its deadline.
    static QString StallMessage(int milliseconds);
    static QString DeadlineMessage(int milliseconds);
    // Points a client at the proxy of the settings, or at none.
    static void ApplyProxy(QNetworkAccessManager* manager, const TProxySettings& proxy);

signals:
    void progress(qint64 bytesRead, qint64 bytesExpected);
    void finished();

private:
    void onReadyRead();
    void onFinished();
    void finishWithError(const QString& message, TNetFailure failure = TNetFailure::None);

    void onDeadline(quint64 generation);

    QNetworkAccessManager* m_manager;
    bool m_ownsManager;
    TProxySettings m_proxy;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_deadlineMs = 0;
    qint64 m_maxBytes = DefaultMaxBytes;
    QPointer<QNetworkReply> m_reply;
    TPageResponse m_response;
    bool m_running = false;
    quint64 m_generation = 0;
    bool m_cancelled = false;
    bool m_capped = false;
    bool m_pastDeadline = false;
};

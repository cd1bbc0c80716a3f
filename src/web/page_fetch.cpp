/*
 * Runs a fetch as a chain of callbacks: start() requests the page, onPageFinished() decodes it and
 * hands it to a worker thread, onExtracted() takes the findings back and may request the icon, and
 * complete() fills the result and emits finished(). Page and icon use the same TPageRequest in
 * turn, and m_fetchingIcon tells whose answer has arrived. A local file skips the chain.
 * m_generation rises with a new start and with a cancelled scan, so a scan's late findings are
 * dropped when their number is old.
 */
#include "web/page_fetch.h"

#include "system/status_text.h"
#include "system/url_helpers.h"
#include "web/icon_download.h"
#include "web/page_decoding.h"
#include "web/page_fetch_local.h"
#include "web/page_request.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

// Shared by the fetch and its scan thread, which may outlive the fetch.
struct TPageScanControl {
    std::atomic<bool> Stop{false};
    // Starts true, so isScanning() already holds before the thread gets its first turn; the worker
    // clears it as its last act.
    std::atomic<bool> Running{true};
};

TPageFetch::TPageFetch(QObject* parent)
    : QObject(parent)
    , m_request(new TPageRequest(this))
{
    connect(m_request, &TPageRequest::progress, this, &TPageFetch::progress);
    connect(m_request, &TPageRequest::finished, this, [this] {
        if (m_fetchingIcon)
            onIconFinished();
        else
            onPageFinished();
    });
}

TPageFetch::~TPageFetch()
{
    // The destructor does not wait for the worker, which holds its own shared pointers and copies
    // of the page and so can end after this object is gone.
    if (m_scan)
        m_scan->Stop = true;
}

bool TPageFetch::isScanning() const
{
    return m_scan && m_scan->Running;
}

void TPageFetch::setProxy(const TProxySettings& proxy) { m_request->setProxy(proxy); }

void TPageFetch::setIconFolder(const QString& folder) { m_iconFolder = folder; }

void TPageFetch::setTimeoutMs(int milliseconds) { m_request->setTimeoutMs(milliseconds); }

void TPageFetch::setMaxBytes(qint64 bytes) { m_request->setMaxBytes(bytes); }

void TPageFetch::start(const QString& address)
{
    // A scan in progress is closed at once: cancel() emits finished() for the old fetch before the
    // fields below are reset.
    cancel();
    ++m_generation;
    m_result = TPageFetchResult{};
    m_extract = TPageExtract{};
    m_address = address.trimmed();
    m_fetchingIcon = false;
    m_extracting = false;
    m_running = true;

    if (IsLocalFileAddress(m_address)) {
        try {
            m_result = LocalFileResult(m_address);
            // Queued, so that finished() comes after start() has returned. complete() is not used
            // here: it would overwrite Title and Size from the empty m_extract and PageText.
            QTimer::singleShot(0, this, [this, generation = m_generation] {
                if (generation != m_generation)
                    return;
                m_running = false;
                emit finished();
            });
            return;
        } catch (const std::exception&) {
            m_result = TPageFetchResult{};  // the web branch gets its chance
        }
    }

    const QUrl url = TPageRequest::RequestUrl(m_address);
    // The base for resolving a relative icon link, with the scheme RequestUrl() adds when it was
    // left out.
    m_pageUrl = url.isEmpty() ? m_address : url.toString();
    emit statusMessage(QStringLiteral("Connecting to ") + m_address);
    emit statusMessage(QStringLiteral("Read HTML : ") + m_address);
    m_request->start(m_address);
}

void TPageFetch::cancel()
{
    if (!m_running)
        return;
    // The request is already over at this stage and m_request->cancel() would do nothing, so the
    // fetch has to be ended here.
    if (m_extracting) {
        // The scan stops soon; whatever it found is not used.
        m_scan->Stop = true;
        ++m_generation;
        m_extracting = false;
        m_result.PageText.clear();
        m_result.PageBytes.clear();
        m_result.PageEncoding.clear();
        m_result.ErrorMessage = QStringLiteral("Cancelled");
        complete();
        return;
    }
    m_request->cancel();
}

TPageFetchResult TPageFetch::fetchAndWait(const QString& address)
{
    QEventLoop loop;
    connect(this, &TPageFetch::finished, &loop, &QEventLoop::quit);
    start(address);
    if (m_running)
        loop.exec();
    return m_result;
}

void TPageFetch::onPageFinished()
{
    // This refers into m_request, whose response is reset when the icon request starts; what is
    // needed later is copied into m_result.
    const TPageResponse& response = m_request->response();
    m_result.StatusCode = response.StatusCode;
    m_result.Truncated = response.Truncated;
    if (!response.Succeeded()) {
        m_result.ErrorMessage = response.ErrorMessage;
        complete();
        return;
    }
    TDecodedPage decoded = DecodePage(response.Body, response.ContentType);
    m_result.PageText = std::move(decoded.Text);
    m_result.PageEncoding = decoded.Encoding;
    m_result.PageBytes = response.Body;

    // The worker writes *extract and the handler below reads it only after the thread has
    // finished, so it needs no lock.
    auto extract = std::make_shared<TPageExtract>();
    auto scan = std::make_shared<TPageScanControl>();
    m_scan = scan;
    QThread* worker = QThread::create([extract, scan, page = m_result.PageText, bytes = m_result.PageBytes,
                                       encoding = m_result.PageEncoding] {
        *extract = TPageExtract::FromPage(page, &scan->Stop);
        if (!scan->Stop)
            extract->FindFieldBytes(bytes, encoding);
        scan->Running = false;
    });
    // With this object as context the handler runs on the fetch's thread, and Qt drops the
    // connection if the fetch is destroyed first.
    connect(worker, &QThread::finished, this, [this, extract, generation = m_generation] {
        if (generation == m_generation)
            onExtracted(*extract);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_extracting = true;
    worker->start(QThread::LowPriority);
}

void TPageFetch::onExtracted(const TPageExtract& extract)
{
    m_extracting = false;
    m_extract = extract;
    if (!extract.IconLink.isEmpty())
        m_result.IconUrl = ResolveUrl(extract.IconLink, m_pageUrl);
    const QString fileName = IconFileName(m_result.IconUrl, m_pageUrl);
    if (m_result.IconUrl.isEmpty() || m_iconFolder.trimmed().isEmpty() || fileName.isEmpty()) {
        complete();
        return;
    }
    m_iconPath = fileName;
    // Set before the request can report, or the icon's bytes would be decoded as a page.
    m_fetchingIcon = true;
    emit statusMessage(QStringLiteral("Get icon file  ") + m_result.IconUrl);
    m_request->start(m_result.IconUrl);
}

void TPageFetch::onIconFinished()
{
    m_fetchingIcon = false;
    const TPageResponse& response = m_request->response();
    if (!response.Succeeded()) {
        // An icon problem makes Succeeded() false, yet the page's text, links and StatusCode stay
        // in the result.
        m_result.ErrorMessage = QStringLiteral("Icon: ") + response.ErrorMessage;
    } else if (response.Truncated) {
        m_result.ErrorMessage = QStringLiteral("Icon: the file is too large");
    } else if (!response.Body.isEmpty()) {
        // An empty answer would only replace a good icon with nothing.
        try {
            m_result.IconFile = SaveIconFile(m_iconFolder, m_iconPath, response.Body);
        } catch (const std::exception& error) {
            m_result.ErrorMessage = QString::fromStdString(error.what());
        }
    }
    complete();
}

void TPageFetch::complete()
{
    m_result.StatusText = StatusText(m_result.StatusCode);
    m_result.Size = static_cast<int>(m_result.PageText.size());
    emit statusMessage(QStringLiteral("Parsing HTML ...  "));
    // A failed page leaves everything empty, so stale values never survive a fetch.
    m_result.Title = m_extract.Title;
    m_result.Keywords = m_extract.Keywords;
    m_result.Description = m_extract.Description;
    m_result.TitleBytes = m_extract.TitleBytes;
    m_result.KeywordsBytes = m_extract.KeywordsBytes;
    m_result.DescriptionBytes = m_extract.DescriptionBytes;
    m_result.Hyperlinks = m_extract.Hyperlinks;
    m_result.HTTPLinks = m_extract.HTTPLinks;
    m_result.EMails = m_extract.EMails;
    m_result.Images = m_extract.Images;
    m_result.Local = m_extract.Local;
    emit statusMessage(m_result.Succeeded() ? QStringLiteral("Completed") : m_result.ErrorMessage);
    // Cleared before the signal, so a slot can call start() again without cancelling the fetch
    // that has just ended.
    m_running = false;
    emit finished();
}

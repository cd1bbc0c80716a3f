#pragma once

#include "web/page_fetch_extract.h"
#include "web/page_fetch_result.h"
#include "web/page_request_proxy.h"

#include <QObject>
#include <QString>

#include <memory>

class TPageRequest;
struct TPageScanControl;

// "Get From Web" without the window: reads a local file, or requests the page, stores the
// site icon in the icon folder, and takes title, keywords, description and the link lists
// from the page. Runs asynchronously on the calling thread's event loop; the dialog shows
// statusMessage() texts and progress(), and reads result() after finished(). The page is
// scanned on a worker thread, so the caller's window stays responsive throughout.
class TPageFetch : public QObject {
    Q_OBJECT
public:
    explicit TPageFetch(QObject* parent = nullptr);
    ~TPageFetch() override;

    void setProxy(const TProxySettings& proxy);
    // Where site icons go; an empty folder stores none (the icon address is still found).
    void setIconFolder(const QString& folder);
    void setTimeoutMs(int milliseconds);
    void setMaxBytes(qint64 bytes);

    void start(const QString& address);
    // Ends a running fetch; it finishes with the error "Cancelled".
    void cancel();
    bool isRunning() const { return m_running; }
    // True while the worker thread of the last page still scans it (a cancelled scan stops
    // at once).
    bool isScanning() const;
    const TPageFetchResult& result() const { return m_result; }

    // Runs a local event loop until the fetch ends (for the command line and for tests).
    TPageFetchResult fetchAndWait(const QString& address);

signals:
    void statusMessage(const QString& text);
    void progress(qint64 bytesRead, qint64 bytesExpected);
    void finished();

private:
    void onPageFinished();
    void onExtracted(const TPageExtract& extract);
    void onIconFinished();
    void complete();

    TPageRequest* m_request;
    QString m_iconFolder;
    QString m_address;
    QString m_pageUrl;
    QString m_iconPath;
    TPageFetchResult m_result;
    TPageExtract m_extract;
    std::shared_ptr<TPageScanControl> m_scan;
    bool m_running = false;
    bool m_extracting = false;
    bool m_fetchingIcon = false;
    quint64 m_generation = 0;
};

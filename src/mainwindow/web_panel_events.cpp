// The browser panel's reactions to its page: event log, status panels, progress, history.
#include "mainwindow/main_web_panel.h"

#include "settings/my_strings.h"
#include "web/page_security.h"
#include "web/ui/web_page.h"
#include "web/web_profile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Needs both m_view and m_page to exist. It must run once per view, since a second run would
// connect the handlers again and double every log line.
void TWebPanel::connectView()
{
    connect(m_view, &QWebEngineView::loadStarted, this, &TWebPanel::onLoadStarted);
    connect(m_view, &QWebEngineView::loadProgress, this, &TWebPanel::onLoadProgress);
    connect(m_view, &QWebEngineView::loadFinished, this, &TWebPanel::onLoadFinished);
    connect(m_view, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        // Without a current address there is no site to name, so the status text and the window
        // title stay as they are.
        if (CurrentUrl().isEmpty())
            return;
        sbWebPanels[0]->setText(title);
        emit pageTitleChanged(title);
    });
    connect(m_view, &QWebEngineView::urlChanged, this, [this](const QUrl&) {
        const QUrl shown = CurrentUrl();
        // An address being typed is not overwritten by a page that changes meanwhile.
        if (!IEAddress1->lineEdit()->hasFocus())
            IEAddress1->setEditText(shown.isEmpty() ? QString() : shown.toString());
        refreshHistory();
    });
    // Shares the first status panel with the page title; whichever signal came last is shown.
    connect(m_page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        sbWebPanels[0]->setText(url);
    });
    connect(m_page, &TWebPage::navigationRequested, this, &TWebPanel::onNavigationRequested);
    connect(m_page, &TWebPage::logLine, this, &TWebPanel::logEvent);
    connect(m_page, &TWebPage::popupRequested, this, [this](const QUrl& url) {
        // An allowed popup opens in the panel itself.
        Navigate(url);
    });
    // The changed signal of these two actions tells when going back or forward becomes possible or
    // impossible. Both states are sent each time, read from the history and not from the action.
    for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward}) {
        QAction* pageAction = m_view->pageAction(action);
        connect(pageAction, &QAction::changed, this, [this] {
            emit backAvailable(m_view->history()->canGoBack());
            emit forwardAvailable(m_view->history()->canGoForward());
        });
    }
    // The profile is shared: each panel answers the downloads of its own page.
    connect(LinkhoardWebProfile(), &QWebEngineProfile::downloadRequested, this, &TWebPanel::onDownloadRequested);
}

void TWebPanel::logEvent(const QString& line)
{
    lvEventLog->addItem(line);
    // Selecting the last row keeps the newest event in sight as the log grows.
    lvEventLog->setCurrentRow(lvEventLog->count() - 1);
    emit eventLogged(line);
}

void TWebPanel::onNavigationRequested(const QUrl& url, bool mainFrame)
{
    // Frames inside a page navigate too; reacting to them would wipe the log of the page that
    // holds them.
    if (!mainFrame)
        return;
    // The log holds the events of the current page only.
    lvEventLog->clear();
    // HTML handed to the engine directly arrives as a data address. It clears the old log but
    // leaves no address line, which would contain the whole encoded page.
    if (url.scheme() == QLatin1String("data"))
        return;
    logEvent(QStringLiteral("Navigate : ") + url.toString());
    // Unlike the event log, this list is not cleared here, so it gathers the addresses of
    // successive pages.
    RichEditWB1->appendPlainText(url.toString());
}

void TWebPanel::onLoadStarted()
{
    setBusy(true);
    logEvent(QStringLiteral("Download start"));
}

void TWebPanel::onLoadProgress(int percent)
{
    // Both ends of the range mean that nothing is running: 0 and 100 hide the bar and empty the
    // panel, 1 to 99 show it. Downloads use the same bar and pass 0 when they finish.
    if (percent <= 0 || percent >= 100) {
        ProgressBar1->setValue(1);
        ProgressBar1->hide();
        sbWebPanels[3]->clear();
        return;
    }
    ProgressBar1->setValue(percent);
    ProgressBar1->show();
    sbWebPanels[3]->setText(QString::number(percent) + QStringLiteral(" %"));
    sbWebPanels[3]->setToolTip(QStringLiteral("Download Progress: ") + QString::number(percent) + QStringLiteral(" %"));
}

void TWebPanel::onLoadFinished(bool ok)
{
    // The busy state and the bar are reset before the address check, so they also end for a page
    // without an address.
    setBusy(false);
    ProgressBar1->hide();
    sbWebPanels[3]->clear();
    const QUrl url = CurrentUrl();
    if (url.isEmpty())
        return;
    logEvent(QStringLiteral("Navigate completed : ") + url.toString());
    // A failure adds its own line; the completion lines below are written in either case.
    if (!ok)
        logEvent(QStringLiteral("Navigate Error : the page could not be loaded"));
    logEvent(QStringLiteral("Complete : ") + url.toString());
    logEvent(QStringLiteral("Document completed : ") + m_view->title());
    if (!IEAddress1->lineEdit()->hasFocus())
        IEAddress1->setEditText(url.toString());
    updateSecurity();
    refreshHistory();
}

void TWebPanel::updateSecurity()
{
    const QUrl url = CurrentUrl();
    // An earlier certificate error for this address counts in the verdict. Without a page object
    // there can be none to report.
    const TPageSecurity security = PageSecurityOf(url, m_page && m_page->HadCertificateError(url));
    sbWebPanels[1]->setText(security.Zone);
    sbWebPanels[1]->setToolTip(security.ZoneDescription);
    sbWebPanels[2]->setText(security.ConnectionType);
    sbWebPanels[2]->setToolTip(security.Secure ? security.ConnectionDescription
                                               : QStringLiteral("The connection is not secure."));
}

// Rebuilds the whole list from the engine's history, so it can be called after any change without
// tracking what differs.
void TWebPanel::refreshHistory()
{
    if (!m_view)
        return;
    QWebEngineHistory* history = m_view->history();
    HistoryListView1->clear();
    for (int i = 0; i < history->count(); ++i) {
        const QWebEngineHistoryItem item = history->itemAt(i);
        if (item.url().scheme() == QLatin1String("data"))
            continue;
        // A page without a title is listed under its address, so no row is blank.
        const QString title = item.title().isEmpty() ? item.url().toString() : item.title();
        auto* row = new QListWidgetItem(title, HistoryListView1);
        row->setToolTip(item.url().toString());
        // Rows and history indexes drift apart because data pages are left out. With a data page
        // at index 0 and sites at 1 and 2, rows 0 and 1 carry the values 1 and 2.
        row->setData(Qt::UserRole, i);
        if (i == history->currentItemIndex()) {
            QFont bold = row->font();
            bold.setBold(true);
            row->setFont(bold);
        }
    }
    emit backAvailable(history->canGoBack());
    emit forwardAvailable(history->canGoForward());
}

void TWebPanel::onDownloadRequested(QWebEngineDownloadRequest* download)
{
    // Saving the page is asked for by our own commands, which watch it themselves.
    if (download->isSavePageDownload() || download->page() != m_page)
        return;
    // A download is only ever saved where the user says; nothing downloaded is opened.
    const QString suggested = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
    const QString target = chooseFile(ActionText("Save download"), suggested, true);
    // An empty path means the user dismissed the choice; the request is then cancelled outright.
    if (target.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo info(target);
    // Folder and name must be set before accept(), because Qt takes no new target once the
    // download has started.
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this, download] { showDownloadProgress(download); });
    // Connected before the download is accepted, so even a very short one is noticed. A cancelled
    // download only resets the bar: it is neither logged as completed nor reported as an error.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        onLoadProgress(0);
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
            logEvent(QStringLiteral("Download completed : ") + download->downloadFileName());
        else if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted)
            reportError(FormatText(StringsText("The download failed: %s"), download->interruptReasonString()));
    });
    download->accept();
    logEvent(QStringLiteral("Download start : ") + info.fileName());
}

void TWebPanel::showDownloadProgress(QWebEngineDownloadRequest* download)
{
    const qint64 total = download->totalBytes();
    // Without a known size there is no share to show.
    if (total <= 0 || download->isFinished())
        return;
    // Multiplying first, in 64 bits, keeps the fraction: 512 of 2048 bytes give 51200 / 2048 = 25.
    // Dividing first would give 0 until the very end.
    onLoadProgress(int(download->receivedBytes() * 100 / total));
}

/*
 * Turns the engine's callbacks into signals and message boxes. Failed certificates are remembered
 * per host and port, and a new main-frame navigation clears the mark before the load is checked
 * again. A popup gets a short-lived page that reports its first address through the owner's
 * signal.
 */
#include "web/ui/web_page.h"

#include "dialogs/message_box.h"
#include "system/url_helpers.h"

#include <QInputDialog>
#include <QWebEngineCertificateError>
#include <QWebEngineView>

namespace {

// A missing port counts as 443, so an https address on Example.org with no port and one with :443
// share the key example.org:443.
QString hostKey(const QUrl& url)
{
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(443));
}

// A page opened as a popup only to learn the address it navigates to; it then goes away
// and the panel shows that address itself.
class TPopupCatcher : public QWebEnginePage {
public:
    // The owner is also the parent, so m_owner outlives this object.
    TPopupCatcher(QWebEngineProfile* profile, TWebPage* owner)
        : QWebEnginePage(profile, owner)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // deleteLater waits for the event loop, so further requests can still arrive here; the
        // flag keeps the signal to one.
        if (isMainFrame && !m_caught) {
            m_caught = true;
            emit m_owner->popupRequested(url);
            deleteLater();
        }
        // Refused in every case: the address is wanted, not the page.
        return false;
    }

private:
    TWebPage* m_owner;
    bool m_caught = false;
};

QString ScriptDialogTitle(const QUrl& page)
{
    return ShortPageName(page.toString());
}

} // namespace

TWebPage::TWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError& error) {
        // The page is not shown: an untrusted certificate is never accepted quietly.
        m_badCertificateHosts.insert(hostKey(error.url()));
        emit logLine(QStringLiteral("Certificate error : ") + error.description());
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status, int exitCode) {
                // A renderer that ends normally is no failure and leaves the page alone.
                if (status == NormalTerminationStatus)
                    return;
                emit logLine(QStringLiteral("The page stopped working (renderer ended, code ")
                             + QString::number(exitCode) + QLatin1Char(')'));
                setHtml(QStringLiteral("<html><body><h3>The page stopped working.</h3>"
                                       "<p>Reload it or open another page.</p></body></html>"));
            });
}

bool TWebPage::HadCertificateError(const QUrl& url) const
{
    return m_badCertificateHosts.contains(hostKey(url));
}

bool TWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // A reload keeps the mark, and so do frames inside the page.
    if (isMainFrame && type != NavigationTypeReload)
        m_badCertificateHosts.remove(hostKey(url));
    emit navigationRequested(url, isMainFrame);
    return true;
}

QWebEnginePage* TWebPage::createWindow(WebWindowType)
{
    // Logged before the check, so a refused popup leaves a line as well.
    emit logLine(QStringLiteral("New Window"));
    if (m_blockPopups)
        return nullptr;
    return new TPopupCatcher(profile(), this);
}

void TWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                        int lineNumber, const QString&)
{
    // Script errors are logged, never shown as dialogs.
    if (level == ErrorMessageLevel)
        emit logLine(QStringLiteral("Navigate Error ") + message + QStringLiteral("  ") + QString::number(lineNumber));
}

void TWebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    // The title comes from this page's own address, not from the origin passed in.
    TMessageBox::Information(QWebEngineView::forPage(this), ScriptDialogTitle(url()), message);
}

bool TWebPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    return TMessageBox::Confirm(QWebEngineView::forPage(this), ScriptDialogTitle(url()), message);
}

bool TWebPage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue, QString* result)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QWebEngineView::forPage(this), ScriptDialogTitle(url()), message,
                                               QLineEdit::Normal, defaultValue, &ok);
    // A cancelled prompt leaves the result untouched and returns false.
    if (ok && result)
        *result = text;
    return ok;
}

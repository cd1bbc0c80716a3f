#pragma once

#include <QSet>
#include <QUrl>
#include <QWebEnginePage>

// A page of the browser panel. It reports what the panel logs (navigations, script
// errors, popups, certificate failures) and leaves every decision about new windows to
// the panel: a page never opens a window of its own.
class TWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit TWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Popups are refused while this is on.
    void SetBlockPopups(bool on) { m_blockPopups = on; }
    bool BlockPopups() const { return m_blockPopups; }
    // True when the main frame's host failed its certificate check since it last loaded.
    bool HadCertificateError(const QUrl& url) const;

signals:
    void navigationRequested(const QUrl& url, bool mainFrame);
    void logLine(const QString& line);
    // A popup the page asked for while popups are allowed: it is shown in the panel.
    void popupRequested(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    // A script's alert, question and prompt, titled with a short name of their page (a
    // data: page's whole address would be the title otherwise).
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                          QString* result) override;

private:
    bool m_blockPopups = true;
    QSet<QString> m_badCertificateHosts;
};

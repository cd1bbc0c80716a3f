#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QToolBar;
class QWebEngineView;

// The internal browser panel of the main window. The web view is made on first use: it
// starts a browser engine, which would slow every start of the program.
class TWebPanel : public QWidget {
    Q_OBJECT
public:
    explicit TWebPanel(QWidget* parent = nullptr);

    void Navigate(const QUrl& url);
    void Stop();
    // True while a page is loading.
    bool IsBusy() const { return m_busy; }
    QUrl CurrentUrl() const;
    // The view, nullptr until the first navigation.
    QWebEngineView* view() const { return m_view; }
    // The view, made now when it does not exist yet.
    QWebEngineView* EnsureView();

    // The browser's tool bar (its popup menu carries "Hide panel").
    QToolBar* tbWeb = nullptr;

private:
    QStackedLayout* m_stack = nullptr;
    QLabel* m_blank = nullptr;
    QWebEngineView* m_view = nullptr;
    bool m_busy = false;
};

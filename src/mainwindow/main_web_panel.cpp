#include "mainwindow/main_web_panel.h"

#include <QLabel>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineView>

TWebPanel::TWebPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnWeb"));
    tbWeb = new QToolBar(this);
    tbWeb->setObjectName(QStringLiteral("tbWeb"));
    tbWeb->setIconSize(QSize(16, 16));
    m_blank = new QLabel(this);
    m_blank->setObjectName(QStringLiteral("lblWebBlank"));
    m_blank->setAlignment(Qt::AlignCenter);
    m_blank->setAutoFillBackground(true);
    m_blank->setBackgroundRole(QPalette::Base);

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->addWidget(m_blank);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbWeb);
    layout->addWidget(body, 1);
}

QWebEngineView* TWebPanel::EnsureView()
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("wbMain"));
        connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_busy = true; });
        connect(m_view, &QWebEngineView::loadFinished, this, [this] { m_busy = false; });
        m_stack->addWidget(m_view);
        m_stack->setCurrentWidget(m_view);
    }
    return m_view;
}

void TWebPanel::Navigate(const QUrl& url)
{
    EnsureView()->load(url);
}

void TWebPanel::Stop()
{
    if (m_view)
        m_view->stop();
    m_busy = false;
}

QUrl TWebPanel::CurrentUrl() const
{
    return m_view ? m_view->url() : QUrl();
}

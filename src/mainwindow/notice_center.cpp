#include "mainwindow/notice_center.h"

#include "mainwindow/notice_text.h"
#include "platform/desktop_notifier.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

TNoticeCenter::~TNoticeCenter() = default;

void TNoticeCenter::SetDesktopNotifier(std::unique_ptr<TDesktopNotifier> notifier)
{
    m_desktop = std::move(notifier);
}

TNoticeCenter::TNoticeCenter(QWidget* window, QSystemTrayIcon* tray)
    : QObject(window)
    , m_window(window)
    , m_tray(tray)
    , m_desktop(MakeDesktopNotifier())
{
    m_label = new QLabel(window);
    m_label->setObjectName(QStringLiteral("lblNotice"));
    m_label->setWordWrap(true);
    m_label->setAutoFillBackground(true);
    m_label->setFrameShape(QFrame::StyledPanel);
    m_label->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; padding: 4px; }"));
    m_label->hide();
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, m_label, &QWidget::hide);
}

void TNoticeCenter::Show(const QString& title, const QString& text, int seconds)
{
    TNotice notice;
    notice.title = NoticeTitle(title);
    notice.text = NoticeText(text).left(NoticeTextLimit);
    notice.seconds = seconds;
    notice.channel = deliver(notice);
    m_notices.append(notice);
    while (m_notices.size() > MaxKept)
        m_notices.removeFirst();
}

TNoticeChannel TNoticeCenter::deliver(const TNotice& notice)
{
    const int ms = qMax(1, notice.seconds) * 1000;
    if (!m_inWindowOnly && m_tray && m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()
        && QSystemTrayIcon::supportsMessages()) {
        m_tray->showMessage(notice.title, notice.text, QSystemTrayIcon::Information, ms);
        return TNoticeChannel::TrayBalloon;
    }
    if (!m_inWindowOnly && m_desktop && m_desktop->IsAvailable()) {
        m_desktop->Notify(notice.title, notice.text, ms);
        return TNoticeChannel::DesktopNotification;
    }
    showInWindow(notice);
    return TNoticeChannel::InWindow;
}

void TNoticeCenter::showInWindow(const TNotice& notice)
{
    m_label->setText(QStringLiteral("<b>%1</b><br>%2").arg(notice.title.toHtmlEscaped(),
                                                            notice.text.toHtmlEscaped()));
    const int width = qMin(360, qMax(160, m_window->width() - 16));
    m_label->setFixedWidth(width);
    m_label->adjustSize();
    m_label->move(m_window->width() - m_label->width() - 8,
                  m_window->height() - m_label->height() - 32);
    m_label->raise();
    m_label->show();
    m_hideTimer->start(qMax(1, notice.seconds) * 1000);
}

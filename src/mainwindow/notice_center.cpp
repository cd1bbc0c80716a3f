/*
 * Delivers short notices through the first channel that works: tray balloon, desktop notification,
 * or a label inside a window. Show() prepares the texts, lets deliver() choose the channel and
 * records the notice with the channel used. The in-window path picks a host window, moves the one
 * shared label there, places it and starts the timer that hides it.
 */
#include "mainwindow/notice_center.h"

#include "mainwindow/notice_text.h"
#include "platform/desktop_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {

// A dialog's buttons are what the user reaches for next: the notice moves up above any it
// would cover (to the top edge at most).
QRect ClearOfButtons(const QWidget* host, QRect place)
{
    constexpr int kGap = 4;
    bool moved = true;
    // Moving up may cover a button already passed, so the scan repeats until a round moves nothing
    // or the top edge is reached. A notice 60 high over a button at y 100 gets its bottom at 96
    // and its top at 37.
    while (moved && place.top() > 0) {
        moved = false;
        for (const QAbstractButton* button : host->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(host))
                continue;
            const QRect area(button->mapTo(host, QPoint(0, 0)), button->size());
            if (place.intersects(area)) {
                place.moveBottom(area.top() - kGap);
                moved = true;
            }
        }
    }
    if (place.top() < 0)
        place.moveTop(0);
    return place;
}

} // namespace

// Defined here because the unique_ptr member needs the complete TDesktopNotifier, which the header
// only declares.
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
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        // The label may have been destroyed together with a dialog that hosted it; the QPointer is
        // null then.
        if (m_label)
            m_label->hide();
    });
    labelOn(window);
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
    // Zero or negative seconds still give one second.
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

QWidget* TNoticeCenter::noticeHost() const
{
    // Drawn in the main window, a notice would sit under an open dialog.
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible())
            return candidate;
    }
    return m_window;
}

QLabel* TNoticeCenter::labelOn(QWidget* host)
{
    // The label belongs to the window it was last shown on and goes when that one goes.
    if (!m_label) {
        m_label = new QLabel(host);
        m_label->setObjectName(QStringLiteral("lblNotice"));
        m_label->setWordWrap(true);
        m_label->setAutoFillBackground(true);
        m_label->setFrameShape(QFrame::StyledPanel);
        m_label->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; padding: 4px; }"));
        m_label->hide();
    } else if (m_label->parentWidget() != host) {
        // setParent() also hides the label; showInWindow() shows it again once it is placed.
        m_label->setParent(host);
    }
    return m_label;
}

void TNoticeCenter::showInWindow(const TNotice& notice)
{
    QWidget* host = noticeHost();
    QLabel* label = labelOn(host);
    label->setText(QStringLiteral("<b>%1</b><br>%2").arg(notice.title.toHtmlEscaped(), notice.text.toHtmlEscaped()));
    // A host 300 wide gives 284, one 1000 wide is capped at 360, and one 100 wide still gets 160.
    // The width is fixed before adjustSize() so that the height fits the wrapped text.
    const int width = qMin(360, qMax(160, host->width() - 16));
    label->setFixedWidth(width);
    label->adjustSize();
    // Clear of the main window's status bar; a dialog has none.
    const int bottomMargin = host == m_window ? 32 : 8;
    QRect place(QPoint(qMax(0, host->width() - label->width() - 8), qMax(0, host->height() - label->height() - bottomMargin)),
                label->size());
    if (host != m_window)
        place = ClearOfButtons(host, place);
    label->move(place.topLeft());
    label->raise();
    label->show();
    // Starting a running timer restarts it, so a new notice gets its full time even when it
    // replaces an earlier one.
    m_hideTimer->start(qMax(1, notice.seconds) * 1000);
}

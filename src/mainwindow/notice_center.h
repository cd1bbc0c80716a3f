#pragma once

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QSystemTrayIcon;
class QTimer;
class QWidget;
class TDesktopNotifier;

// Where a notice went.
enum class TNoticeChannel { TrayBalloon, DesktopNotification, InWindow };

struct TNotice {
    QString title;  // after the title rule (program title in front, at most 63 characters)
    QString text;   // after the cutting rule
    int seconds = 0;
    TNoticeChannel channel = TNoticeChannel::InWindow;
};

// Shows the program's notices: a balloon at the tray icon; where the desktop has no tray
// (or the icon is hidden) the desktop's notification service; where neither exists a
// passive line at the bottom of the active window (a dialog when one is open). Never fails
// towards its caller.
class TNoticeCenter : public QObject {
    Q_OBJECT
public:
    TNoticeCenter(QWidget* window, QSystemTrayIcon* tray);
    ~TNoticeCenter() override;

    void Show(const QString& title, const QString& text, int seconds);

    // The last notices, oldest first (at most MaxKept), for tests and diagnostics.
    const QList<TNotice>& Notices() const { return m_notices; }
    static constexpr int MaxKept = 50;
    // Forces the in-window form (tests; a desktop whose notifications are unwanted).
    void SetInWindowOnly(bool on) { m_inWindowOnly = on; }
    // Replaces the desktop's notification service (tests); null means there is none.
    void SetDesktopNotifier(std::unique_ptr<TDesktopNotifier> notifier);
    // The in-window notice line (hidden when no notice is shown), on the window it was last
    // shown on.
    QLabel* InWindowLabel() const { return m_label; }

private:
    TNoticeChannel deliver(const TNotice& notice);
    void showInWindow(const TNotice& notice);
    QWidget* noticeHost() const;
    QLabel* labelOn(QWidget* host);

    QWidget* m_window;
    QSystemTrayIcon* m_tray;
    QPointer<QLabel> m_label;
    QTimer* m_hideTimer = nullptr;
    QList<TNotice> m_notices;
    std::unique_ptr<TDesktopNotifier> m_desktop;
    bool m_inWindowOnly = false;
};

/*
 * Checks where a notice appears when no tray icon is given: as a label inside the program's own
 * window, or through the desktop's notification service if one is set. The first test follows the
 * label from the main window to an open dialog and back after that dialog is destroyed. The second
 * replaces the service with a fake that writes each call down as one line of text.
 */
#include "mainwindow/notice_center.h"

#include "platform/desktop_notifier.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Always reports itself available, so the notice centre can choose it. The list belongs to the
// test and must outlive the last Notify call.
class FakeNotifier : public TDesktopNotifier {
public:
    explicit FakeNotifier(QStringList* sent)
        : m_sent(sent)
    {
    }
    bool IsAvailable() override { return true; }
    void Notify(const QString& title, const QString& text, int milliseconds) override
    {
        m_sent->append(title + '|' + text + '|' + QString::number(milliseconds));
    }

private:
    QStringList* m_sent;
};

} // namespace

// No tray, no notification service: the notice is drawn where the user looks.
TEST(NoticeCenter, InWindowNoticeShowsOnTheOpenDialogNotUnderIt)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    TNoticeCenter notices(&window, nullptr);
    notices.SetDesktopNotifier(nullptr);

    notices.Show("Error", "first", 4);
    ASSERT_TRUE(notices.InWindowLabel());
    EXPECT_EQ(notices.InWindowLabel()->window(), &window);
    EXPECT_TRUE(notices.InWindowLabel()->isVisible());

    {
        QDialog dialog(&window);
        dialog.resize(300, 200);
        QPushButton ok("OK", &dialog);
        // The buttons fill the strip from y 160 to 190 of a dialog 200 high, so a label laid along
        // the bottom edge would cover them.
        ok.setGeometry(200, 160, 90, 30);
        QPushButton cancel("Cancel", &dialog);
        cancel.setGeometry(100, 160, 90, 30);
        dialog.open();
        notices.Show("Error", "while a dialog is open", 4);
        QLabel* label = notices.InWindowLabel();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->window(), &dialog);
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(dialog.rect().contains(label->geometry())) << "wholly inside the dialog";
        EXPECT_FALSE(label->geometry().intersects(ok.geometry())) << "the buttons stay in reach";
        EXPECT_FALSE(label->geometry().intersects(cancel.geometry()));
        EXPECT_TRUE(label->text().contains("while a dialog is open"));
    }
    // The dialog took its label with it; the next notice gets a new one on the window.
    notices.Show("Error", "after the dialog", 4);
    // Leaving the block destroyed the dialog and its child label, so the pointer fetched inside
    // the block must not be used here.
    ASSERT_TRUE(notices.InWindowLabel());
    EXPECT_EQ(notices.InWindowLabel()->window(), &window);
    EXPECT_TRUE(notices.InWindowLabel()->isVisible());
    EXPECT_EQ(notices.Notices().last().channel, TNoticeChannel::InWindow);
}

TEST(NoticeCenter, DesktopServiceGetsTheNoticeWhenThereIsNoTray)
{
    QWidget window;
    TNoticeCenter notices(&window, nullptr);
    QStringList sent;
    notices.SetDesktopNotifier(std::make_unique<FakeNotifier>(&sent));

    notices.Show("Information", "Database is saved", 5);

    // The 5 passed to Show is in seconds and reaches the service as 5000 milliseconds.
    EXPECT_EQ(sent, QStringList{"TW Linkhoard - Information|Database is saved|5000"});
    EXPECT_EQ(notices.Notices().last().channel, TNoticeChannel::DesktopNotification);
    // Either no label was ever made or it is hidden; both mean that the notice was not shown
    // twice.
    EXPECT_FALSE(notices.InWindowLabel() && notices.InWindowLabel()->isVisible());
}

/*
 * Changes the application clipboard and watches, through a dialog hook, when the main window's
 * monitor opens its collection window and which addresses it offers. Each test begins with the
 * monitor started over text that was already there, so just the later changes count. The monitor
 * reacts to a signal from the event loop, and a look put off by a modal window comes from a timer,
 * so those checks poll with a time limit. The options that steer the monitor are set before the
 * start and put back after each test.
 */
#include "commands_fixture.h"

#include "dialogs/frm_get_urls.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/clipboard_monitor.h"
#include "system/ui/clipboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace {

class ClipboardMonitorTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        Options().ClipboardMonitorStopped = false;
        // Has to be on the clipboard, with its signal delivered, before StartClipboardMonitor();
        // otherwise this address would count as a change and open a window in every test.
        QGuiApplication::clipboard()->setText(QStringLiteral("there before the start: http://before.example/"));
        QCoreApplication::processEvents();
        addCategory(3, -1, QStringLiteral("Reading"));
        showCategory(3);
        collection().Changed = false;
        form->StartClipboardMonitor();
        monitor = form->ClipboardMonitor;
    }

    void TearDown() override
    {
        // One test ends with the monitor stopped and another switches watching off for part of its
        // run, so both options go back to their usual values here.
        Options().ClipboardMonitorStopped = false;
        Options().WatchClipboard = true;
        CommandsFixture::TearDown();
    }

    // A copy by another program: the change signal arrives through the event loop.
    static void copy(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QCoreApplication::processEvents();
    }

    // Category records have RootType 0 and are left out, so the fixture's single category gives a
    // count of 0.
    int bookmarkCount()
    {
        int count = 0;
        for (int i = 0; i < collection().Count(); ++i)
            count += collection().Items(i).RootType != 0 ? 1 : 0;
        return count;
    }

    TClipboardMonitor* monitor = nullptr;
};

TEST_F(ClipboardMonitorTest, ChangedTextOffersItsWebAddressesOnce)
{
    QList<QStringList> offered;
    // Stands in for the user on each collection window: notes the links, ticks one and answers OK.
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& window = static_cast<TfrmGetURLs&>(dialog);
        QStringList urls;
        for (const TCollectedLink& link : window.Links())
            urls.append(link.Url);
        offered.append(urls);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Clipboard"));
        EXPECT_FALSE(window.cStopClipboardMonitor->isHidden());
        // One of the two offered links is ticked, so OK must add one bookmark and not two.
        window.lbcItem->item(0)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(hook.calls(), 0) << "the text there at start counts as seen";

    // Four candidates, two kept: httpx and http-evil start like http but are other schemes. The
    // upper-case HTTP address is offered with its letters unchanged and without the bracket around
    // it.
    copy(QStringLiteral("see https://a.example/x and httpx://b.example/ or\n"
                        "http-evil://c.example/ then (HTTP://D.example/)"));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], (QStringList{"https://a.example/x", "HTTP://D.example/"}))
        << "the scanner's finds, less the schemes the program does not open";
    EXPECT_EQ(bookmarkCount(), 1);
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("Added 1 bookmarks"));

    // The same text in other letters, a text without addresses, a picture: no window.
    copy(QStringLiteral("SEE HTTPS://A.EXAMPLE/X AND HTTPX://B.EXAMPLE/ OR\n"
                        "HTTP-EVIL://C.EXAMPLE/ THEN (HTTP://D.EXAMPLE/)"));
    // A text without an address opens no window but is still remembered, so LastText() moves on to
    // it.
    copy(QStringLiteral("no address here"));
    EXPECT_EQ(monitor->LastText(), QStringLiteral("no address here"));
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(picture);
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor->LastText(), QStringLiteral("no address here"));
    EXPECT_EQ(offered.size(), 1);
}

TEST_F(ClipboardMonitorTest, ChangeDuringAModalWindowIsLookedAtWhenItCloses)
{
    QStringList offeredFirst;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& window = static_cast<TfrmGetURLs&>(dialog);
        offeredFirst.append(window.Links().first().Url);
        if (hook.calls() == 1) {
            // A second copy while the collection window is up opens no second window.
            copy(QStringLiteral("http://second.example/"));
            // copy() has run the event loop inside the open window, so a monitor that did not hold
            // back would already have raised the count to 2.
            EXPECT_EQ(hook.calls(), 1);
            EXPECT_TRUE(monitor->Pending());
        }
        return int(QDialog::Rejected);
    });
    copy(QStringLiteral("http://first.example/"));
    // The put-off look comes later from the event loop, so this polls for up to 3 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(hook.calls(), 2, 3000);
    EXPECT_EQ(offeredFirst, (QStringList{"http://first.example/", "http://second.example/"}));

    // Any other modal window defers the look as well, until the timer finds it closed.
    QDialog other(form.get());
    // Runs only once exec() has started its event loop, so the copy falls while the window is
    // open; reject() then ends exec().
    QTimer::singleShot(0, &other, [&] {
        copy(QStringLiteral("http://third.example/"));
        EXPECT_TRUE(monitor->Pending());
        other.reject();
    });
    other.exec();
    // Closing the window does not trigger the look by itself: the count is still 2 until the event
    // loop runs again.
    EXPECT_EQ(hook.calls(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(hook.calls(), 3, 3000);
    EXPECT_EQ(offeredFirst.last(), QStringLiteral("http://third.example/"));
    EXPECT_FALSE(monitor->Pending());
}

TEST_F(ClipboardMonitorTest, LockedCollectionAndStoppedMonitorOfferNothing)
{
    // Rejects after ticking the stop box, so the option must be taken over from a window that was
    // not accepted.
    TCommandDialogTestHook hook([](QDialog& dialog) {
        static_cast<TfrmGetURLs&>(dialog).cStopClipboardMonitor->setChecked(true);
        return int(QDialog::Rejected);
    });
    form->Commands->isLocked = [] { return true; };
    copy(QStringLiteral("http://locked.example/"));
    EXPECT_EQ(hook.calls(), 0);
    // With the function empty again the collection counts as unlocked, which the next copy shows
    // by opening a window.
    form->Commands->isLocked = {};

    copy(QStringLiteral("http://stop.example/"));
    EXPECT_EQ(hook.calls(), 1);
    EXPECT_TRUE(Options().ClipboardMonitorStopped) << "ticked, then closed either way";
    copy(QStringLiteral("http://after.example/"));
    EXPECT_EQ(hook.calls(), 1);
    EXPECT_FALSE(form->tmClipboard->isActive());
    EXPECT_EQ(bookmarkCount(), 0);
}

TEST_F(ClipboardMonitorTest, WhatTheProgramCopiedItselfIsNotOffered)
{
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Rejected); });
    addBookmark(5, 3, QStringLiteral("site"));
    showCategory(3);
    form->pnItem->cItems->selectionModel()->select(form->pnItem->cItems->model()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The program's own copy becomes LastText() without a window, though it is a new address.
    command("mnuItemCopyURL")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor->LastText(), QStringLiteral("http://example.org/5"));
    SetClipboardText(form.get(), QStringLiteral("copied here: http://own.example/"));
    QCoreApplication::processEvents();
    EXPECT_EQ(hook.calls(), 0);

    copy(QStringLiteral("http://other.example/"));
    EXPECT_EQ(hook.calls(), 1) << "a copy by another program is offered";
}

TEST_F(ClipboardMonitorTest, TheSettingSwitchesTheMonitorOffAndOnAgain)
{
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Rejected); });
    Options().WatchClipboard = false;
    copy(QStringLiteral("http://unwatched.example/"));
    // The option is changed without telling the monitor; by the time the copy has been handled the
    // timer is at rest.
    EXPECT_EQ(hook.calls(), 0);
    EXPECT_FALSE(form->tmClipboard->isActive());

    Options().WatchClipboard = true;
    monitor->Resume();
    // Same text as before Resume(), which took the clipboard's content as seen; a different
    // address is needed to open a window.
    copy(QStringLiteral("http://unwatched.example/"));
    EXPECT_EQ(hook.calls(), 0) << "what was copied while nobody watched is not offered late";
    copy(QStringLiteral("http://watched.example/"));
    EXPECT_EQ(hook.calls(), 1);
}

} // namespace

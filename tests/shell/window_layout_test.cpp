/*
 * Moves, resizes and maximises the real main window, drags its splitters with mouse events, and
 * checks that the layout survives. Tests begin with startAt700x500(), change the window, and
 * compare it after restart(), after the preferences dialog or after compact mode. The state passes
 * from one run to the next through linkhoard.ini, written on closing and read on starting. Window
 * changes take effect through the event loop, so the helpers pump events before sizes are read.
 */
#include "shell_fixture.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/window_layout.h"

#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

using lhtest::ShellTest;

namespace {

// The window's bounds, maximised state and splitters, left by the user, come back after a
// restart, a saved options dialog and a visit to compact mode.
class WindowLayoutTest : public ShellTest {
protected:
    // The bounds are written before the start, so the tests begin from the same normal window. The
    // result is null if the start failed.
    TfrmMain* startAt700x500()
    {
        writeFile(QStringLiteral("linkhoard.ini"),
                  "[position and size]\r\nNormal Left=120\r\nNormal Top=90\r\nNormal Width=700\r\nNormal Height=500\r\n");
        return settled(start());
    }

    // The close has to come before the reset, as it writes the settings that the new start reads.
    // Form pointers from before the call are dangling afterwards; use the returned one.
    TfrmMain* restart()
    {
        app->MainForm()->CloseUnattended();
        app.reset();
        return settled(start());
    }

    // Waits until the splitters have their restored sizes, as sizes read earlier could still
    // change. A null form is passed through for the caller's assertion to report.
    static TfrmMain* settled(TfrmMain* form)
    {
        if (form)
            pumpUntil([form] { return !form->Layout->RestoringSplits(); });
        return form;
    }

    static void maximize(TfrmMain* form)
    {
        form->showMaximized();
        EXPECT_TRUE(pumpUntil([form] { return form->isMaximized(); }));
        pump(20);
    }

    // Drags the handle between the splitter's two panes by `distance` pixels, as the user does.
    static QList<int> drag(QSplitter* splitter, int distance)
    {
        // Qt keeps handle 0 hidden at the edge; handle 1 lies between the first two panes.
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        const QPoint to = from + (splitter->orientation() == Qt::Horizontal ? QPoint(distance, 0) : QPoint(0, distance));
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        pump(20);
        // Callers compare with these sizes and not with the distance, since minimum sizes can stop
        // a drag early.
        return splitter->sizes();
    }

    QByteArray settings() const { return readFile(QStringLiteral("linkhoard.ini")); }
};

TEST_F(WindowLayoutTest, AMaximisedWindowComesBackMaximisedWithItsSplittersAtEveryStart)
{
    TfrmMain* form = startAt700x500();
    ASSERT_NE(form, nullptr);
    maximize(form);
    const QList<int> list = drag(form->spItem, -60);
    const QList<int> categories = drag(form->spMain, 40);
    ASSERT_NE(list, QList<int>()) << "the drag moved nothing";

    // The second restart shows that restoring and saving again does not shift the values.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        form = restart();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isMaximized());
        EXPECT_EQ(form->spItem->sizes(), list);
        EXPECT_EQ(form->spMain->sizes(), categories);
        const QByteArray file = settings();
        EXPECT_TRUE(file.contains("Normal Maximized=1")) << file.constData();
        EXPECT_TRUE(file.contains("Normal Left=120")) << "the bounds it returns to";
        EXPECT_TRUE(file.contains("Normal Width=700"));
        EXPECT_FALSE(file.contains("[mainform]")) << "one record of the window";
    }
}

TEST_F(WindowLayoutTest, ANormalWindowComesBackWhereItWasLeft)
{
    TfrmMain* form = startAt700x500();
    ASSERT_NE(form, nullptr);
    // move() and pos() both include the window frame, while resize() and geometry().size() both
    // leave it out, so each pair can be compared directly.
    form->move(60, 70);
    form->resize(640, 520);
    pump(20);
    const QList<int> list = drag(form->spItem, 50);

    form = restart();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->geometry().size(), QSize(640, 520));
    EXPECT_EQ(form->pos(), QPoint(60, 70));
    EXPECT_EQ(form->spItem->sizes(), list);
    EXPECT_TRUE(settings().contains("Normal Maximized=0"));
}

TEST_F(WindowLayoutTest, SavedPreferencesAndAVisitToCompactModeLeaveTheLayout)
{
    TfrmMain* form = startAt700x500();
    ASSERT_NE(form, nullptr);
    // The normal round comes first, because the window stays maximised after the second.
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized);
        if (maximized)
            maximize(form);
        const QList<int> list = drag(form->spItem, 70);
        const QSize size = form->size();

        // Accepts the dialog in the user's place, so the options are saved; calls() then confirms
        // that it was really opened.
        TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
        command("mnuPreferences")->trigger();
        ASSERT_EQ(hook.calls(), 1);
        pump(20);
        EXPECT_EQ(form->isMaximized(), maximized) << "saving the options";
        EXPECT_EQ(form->size(), size);
        EXPECT_EQ(form->spItem->sizes(), list);

        command("mnuPrgCompact")->trigger(); // F8
        pump(20);
        EXPECT_FALSE(form->isMaximized());
        EXPECT_EQ(form->width(), 150);
        command("mnuPrgNormal")->trigger(); // F7
        // Leaving compact mode restores the splitters again, so they need the same wait as after a
        // start.
        settled(form);
        EXPECT_EQ(form->isMaximized(), maximized) << "back from compact mode";
        EXPECT_EQ(form->size(), size);
        EXPECT_EQ(form->spItem->sizes(), list);
    }
}

} // namespace

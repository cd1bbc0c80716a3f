/*
 * Deletes a bookmark with the list's command, then undoes and redoes that with the keys while the
 * list has the focus. After each step the collection, the list and the two menu entries are
 * compared, since all of them must move together.
 */
#include "commands_fixture.h"

#include "mainwindow/bookmark_list_model.h"
#include "settings/menu_mnemonic.h"
#include "settings/my_strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>

namespace {

// Edit > Undo and Redo driven as the user does: the list's Delete entry, then the keys.
class UndoCommandsTest : public lhtest::CommandsFixture {
protected:
    // Yields null when no action has that name, which is why the entries are asserted before use.
    QAction* action(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    // Sends only the first combination of the key sequence, so a key of several strokes would not
    // be played in full.
    void press(QWidget* widget, const char* key)
    {
        widget->setFocus();
        const QKeySequence sequence(QString::fromLatin1(key));
        QTest::keyClick(widget, sequence[0].key(), sequence[0].keyboardModifiers());
        QApplication::processEvents();
    }

    bool listed(int id) const { return form->pnItem->model()->rowOfID(id) >= 0; }
};

TEST_F(UndoCommandsTest, CtrlZBringsADeletedBookmarkBackAndCtrlShiftZDeletesItAgain)
{
    Options().ConfirmDelete = false;
    addCategory(3, -1, QStringLiteral("News"));
    addBookmark(5, 3, QStringLiteral("a"));
    addBookmark(7, 3, QStringLiteral("b"));
    // A copy, because the record itself leaves the collection with the deletion.
    const TMyBookmarkItem before = *record(5);
    showCategory(3);
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QElapsedTimer clock;
    clock.start();
    // Shortcuts work only in an active window, and activation arrives through the event loop.
    while (QApplication::activeWindow() != form.get() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    QAction* undo = action("mnuUndo");
    QAction* redo = action("mnuRedo");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), ActionMenuText("Undo"));
    EXPECT_TRUE(form->mnuEdit->actions().contains(undo));

    auto* list = form->findChild<QTreeView*>(QStringLiteral("cItems"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(form->pnItem->SelectBookmarkByID(5));
    action("mnuItemDelete")->trigger();
    ASSERT_EQ(collection().IndexOfID(5), -1);
    EXPECT_FALSE(listed(5));
    EXPECT_TRUE(undo->isEnabled());
    // The entry names the deed it would undo; the text is compared without its mnemonic.
    EXPECT_EQ(SplitMnemonic(undo->text()).plain, QStringLiteral("Undo Delete bookmark"));

    // Cleared so that the flag found set below comes from the undo and not from the deletion.
    collection().Changed = false;
    press(list, "Ctrl+Z");
    // The category is at 0 and 7 moved up to 1 when 5 went, so the undo has to insert 5 before 7
    // and not append it.
    ASSERT_EQ(collection().IndexOfID(5), 1) << "back in its place, after its category";
    EXPECT_EQ(record(5)->Title, before.Title);
    EXPECT_EQ(record(5)->URL, before.URL);
    EXPECT_TRUE(listed(5));
    EXPECT_EQ(form->SelectedBookmarkID(), 5);
    EXPECT_TRUE(collection().Changed);
    // The deletion was the only step, so undoing it leaves nothing to undo and one step to redo.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(SplitMnemonic(redo->text()).plain, QStringLiteral("Redo Delete bookmark"));

    press(list, "Ctrl+Shift+Z");
    EXPECT_EQ(collection().IndexOfID(5), -1);
    EXPECT_FALSE(listed(5));
    EXPECT_TRUE(listed(7));
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->text(), ActionMenuText("Redo"));
}

} // namespace

/*
 * Triggers the category commands of the main window and compares three things afterwards: the
 * records of the collection, the tree with its open branches, and the current category with its
 * bookmark list. The dialogs are answered by hooks that are set up before the trigger and that
 * write what they saw into local variables for the checks. Adding and deleting must leave the rest
 * of the tree as the user had it, so the later tests follow expansion and selection through a
 * chain of commands. IDs in the checks follow from the fixture's records, as each new one gets the
 * highest ID plus 2.
 */
#include "commands_fixture.h"

#include "dialogs/frm_root.h"
#include "dialogs/frm_root_ex.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/category_tree_model.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QThread>
#include <QTextEdit>

namespace {

// News (3) holds Local (5) and bookmark 7; Local holds bookmarks 9 and 11. That makes five
// records, with 13 as the next ID.
class CategoryCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("News"));
        addCategory(5, 3, QStringLiteral("Local"));
        addBookmark(7, 3, QStringLiteral("a"));
        addBookmark(9, 5, QStringLiteral("b"));
        addBookmark(11, 5, QStringLiteral("c"));
    }

    // Asks the panel each time, so checks after a command read the model the tree has then.
    TCategoryTreeModel* tree() { return form->pnRoot->model(); }

    // Answers a category dialog with OK after filling it.
    static TCommandDialogTestHook::Answerer fillRoot(std::function<void(TfrmRoot&)> fill)
    {
        // The returned function keeps its own copy of fill, but the variables that fill refers to
        // must outlive the hook. A dialog of another kind is cancelled, so the checks on the new
        // record fail instead of the cast.
        return [fill](QDialog& dialog) {
            auto* root = qobject_cast<TfrmRoot*>(&dialog);
            if (!root)
                return int(QDialog::Rejected);
            fill(*root);
            return int(QDialog::Accepted);
        };
    }
};

TEST_F(CategoryCommandsTest, AddTopLevelCategoryFromTheDialog)
{
    showCategory(3);
    QString caption, shownTitle, selectedIcon;
    TCommandDialogTestHook hook(fillRoot([&](TfrmRoot& d) {
        caption = d.windowTitle();
        shownTitle = d.cTitle->text();
        selectedIcon = d.IconText();
        d.cTitle->setText(QStringLiteral("Work"));
        d.cNote->setPlainText(QStringLiteral("typed note"));
        // setCurrentRow() sends no click, so the click handler is called by hand to take over icon
        // 5.
        d.ShowIconPage();
        d.lvcIcons->setCurrentRow(5);
        d.lvcIconsClick();
    }));
    command("cmdRootAdd")->trigger();

    EXPECT_EQ(caption, QStringLiteral("Add Category"));
    EXPECT_EQ(shownTitle, QStringLiteral("{new}"));
    EXPECT_EQ(selectedIcon, QStringLiteral("0"));
    const TMyBookmarkItem* added = record(13);
    ASSERT_NE(added, nullptr);
    // News is selected, but this command still adds at the top level, where the parent is -1.
    EXPECT_EQ(added->RootID, -1);
    EXPECT_EQ(added->Title, QStringLiteral("Work"));
    EXPECT_EQ(added->IconFile, QStringLiteral("5"));
    EXPECT_EQ(added->Note, QStringLiteral("typed note"));
    EXPECT_TRUE(collection().Changed);
    EXPECT_TRUE(tree()->indexOfID(13).isValid());
    // The foot of the tree counts the top level, News and Work, while the status bar counts all
    // three categories.
    EXPECT_EQ(form->pnRoot->pRootFoot->text(), QStringLiteral("Total : 2  "));
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 3, Bookmarks : 3, Marked Bookmarks : 0"))
        << "the counts follow at once";
}

TEST_F(CategoryCommandsTest, TypingInTheNewCategoryDialogReplacesItsTitle)
{
    showCategory(3);
    for (const char* name : {"cmdRootAdd", "mnuRootAdd"}) {
        SCOPED_TRACE(name);
        TCommandDialogTestHook hook([](QDialog& dialog) {
            // The hook answers in place of the dialog's own loop, so the window has to be shown
            // here before a widget can have the focus.
            dialog.show();
            // At most 200 rounds of 5 ms, about a second, as the window system activates the
            // window in its own time.
            for (int wait = 0; wait < 200 && !dialog.isActiveWindow(); ++wait) {
                QApplication::processEvents();
                QThread::msleep(5);
            }
            QWidget* focused = QApplication::focusWidget();
            // Cancelling adds no record, so the checks on the last record below fail instead of a
            // key going to a null widget.
            if (!focused)
                return int(QDialog::Rejected);
            for (const QChar c : QStringLiteral("Typed")) {
                // The keys go to whatever has the focus, without a click first. The title ends as
                // Typed, without {new}, only if the title field had the focus with its text
                // selected.
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(focused, &key);
            }
            return int(QDialog::Accepted);
        });
        command(name)->trigger();
        const TMyBookmarkItem& added = collection().Items(collection().Count() - 1);
        EXPECT_EQ(added.RootType, 0);
        EXPECT_EQ(added.Title, QStringLiteral("Typed"));
    }
}

TEST_F(CategoryCommandsTest, CancelledDialogChangesNothing)
{
    showCategory(3);
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Rejected); });
    for (const char* name : {"cmdRootAdd", "cmdRootAddSub", "cmdRootEdit"})
        command(name)->trigger();
    // All three commands opened their dialog, so the unchanged collection is due to the
    // cancelling.
    EXPECT_EQ(hook.calls(), 3);
    EXPECT_EQ(collection().Count(), 5);
    EXPECT_FALSE(collection().Changed);
}

TEST_F(CategoryCommandsTest, SubCategoryGoesUnderTheSelectedOneOrToTheTop)
{
    struct Case {
        int selected;
        int expectedParent;
    };
    // With Local selected the new category goes under 5; with nothing selected it goes to the top,
    // -1.
    for (const Case& c : {Case{5, 5}, Case{-1, -1}}) {
        SCOPED_TRACE(c.selected);
        showCategory(c.selected);
        // Taken before the command, because the expected caption is built from the header as it
        // stood then.
        const QString header = form->pnItem->pItemH->text();
        QString caption;
        TCommandDialogTestHook hook(fillRoot([&](TfrmRoot& d) {
            caption = d.windowTitle();
            d.cTitle->setText(QStringLiteral("Sub"));
            d.cKeywords->setPlainText(QStringLiteral("k"));
        }));
        // The menu item runs even while the tool-bar button is disabled.
        command("mnuRootAdd")->trigger();
        // With no category chosen the caption names none.
        EXPECT_EQ(caption, c.selected >= 0 ? header + QStringLiteral(" : Add Sub Category") : QStringLiteral("Add Sub Category"));
        const qint32 id = collection().Items(collection().Count() - 1).ID;
        const TMyBookmarkItem* added = record(id);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Title, QStringLiteral("Sub"));
        EXPECT_EQ(added->RootID, c.expectedParent);
        EXPECT_EQ(added->Keywords, QStringLiteral("k"));
        EXPECT_TRUE(tree()->indexOfID(id).isValid());
        if (c.selected >= 0) {
            // The selection stays on the parent, which is opened so that the new category can be
            // seen.
            EXPECT_EQ(form->SelectedCategoryID(), c.selected);
            EXPECT_TRUE(form->pnRoot->cRoots->isExpanded(form->pnRoot->cRoots->currentIndex()));
        }
    }
}

TEST_F(CategoryCommandsTest, PropertiesShowTheRecordAndStoreTheChanges)
{
    TMyBookmarkItem& news = *record(3);
    news.Note = QStringLiteral("note");
    news.Keywords = QStringLiteral("keys");
    news.IconFile = QStringLiteral("4");
    news.Modified = 100.0;
    showCategory(3);

    // Kept only to show that the hook ran; it is compared with null and never followed, as the
    // dialog may be gone by then.
    TfrmRoot* seen = nullptr;
    QString caption, layers, created, note;
    int icon = -1;
    TCommandDialogTestHook hook(fillRoot([&](TfrmRoot& d) {
        seen = &d;
        caption = d.windowTitle();
        layers = d.cLayers->text();
        created = d.cCreated->text();
        note = d.cNote->toPlainText();
        icon = d.lvcIcons->currentRow();
        d.cTitle->setText(QStringLiteral("World news"));
    }));
    command("mnuRootProperties")->trigger();

    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(caption, QStringLiteral("News : Edit"));
    // Counts everything below News, not just its direct entries: the category Local, and the
    // bookmarks 7, 9 and 11.
    EXPECT_EQ(layers, QStringLiteral("Categories : 1, Bookmarks : 3"));
    EXPECT_TRUE(created.startsWith(QStringLiteral("Created : ")));
    EXPECT_EQ(note, QStringLiteral("note"));
    EXPECT_EQ(icon, 4);
    EXPECT_EQ(record(3)->Title, QStringLiteral("World news"));
    // The icon was not touched, so OK must write back the same one.
    EXPECT_EQ(record(3)->IconFile, QStringLiteral("4"));
    EXPECT_GT(record(3)->Modified, 100.0);
    EXPECT_TRUE(collection().Changed);
    EXPECT_EQ(tree()->indexOfID(3).data().toString(), QStringLiteral("World news"));
}

TEST_F(CategoryCommandsTest, UnknownIconIsReportedAndTheFirstIconShown)
{
    record(3)->IconFile = QStringLiteral("999");
    showCategory(3);
    int icon = -1;
    TCommandDialogTestHook hook([&](QDialog& d) {
        icon = static_cast<TfrmRoot&>(d).lvcIcons->currentRow();
        // OK without a change, so the icon shown in place of the unknown one is stored: 999
        // becomes 0.
        return int(QDialog::Accepted);
    });
    command("cmdRootEdit")->trigger();
    EXPECT_EQ(icon, 0);
    ASSERT_FALSE(noticeTexts().isEmpty());
    EXPECT_TRUE(noticeTexts().last().contains(QStringLiteral("999")));
    EXPECT_EQ(record(3)->IconFile, QStringLiteral("0"));
}

TEST_F(CategoryCommandsTest, DeleteAsksThenRemovesTheCategoryWithWhatIsBelowIt)
{
    showCategory(5);
    {
        TMessageBoxTestHook boxes;
        boxes.answerWith(QMessageBox::Cancel);
        command("cmdRootDel")->trigger();
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Delete the category \"Local\"?"));
        EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Information"));
        // Cancel is the default, so pressing Enter by habit deletes nothing.
        EXPECT_EQ(boxes.requests()[0].defaultButton, QMessageBox::Cancel);
        EXPECT_NE(record(5), nullptr);
        EXPECT_FALSE(collection().Changed);

        boxes.answerWith(QMessageBox::Ok);
        command("mnuRootDelete")->trigger();
    }
    EXPECT_EQ(record(5), nullptr);
    EXPECT_TRUE(collection().Changed);
    EXPECT_FALSE(tree()->indexOfID(5).isValid());
    // Its bookmarks go with it; the parent's stay.
    EXPECT_EQ(record(9), nullptr);
    EXPECT_EQ(record(11), nullptr);
    EXPECT_NE(record(7), nullptr);
    // Local had no sibling, so the selection moves to its parent.
    EXPECT_EQ(form->SelectedCategoryID(), 3);

    // Without confirmation nothing is asked; with nothing selected nothing happens.
    Options().ConfirmDelete = false;
    showCategory(3);
    TMessageBoxTestHook boxes;
    command("cmdRootDel")->trigger();
    // The first run deletes News and leaves nothing selected, so the second must return without a
    // question or a failure.
    command("cmdRootDel")->trigger();
    EXPECT_TRUE(boxes.requests().isEmpty());
    EXPECT_EQ(record(3), nullptr);
    EXPECT_EQ(collection().CategoryCount(), 0);
}

TEST_F(CategoryCommandsTest, DeleteAndAddKeepOpenBranchesAndSelectTheNeighbour)
{
    // News: Local, Sport, Arts; Work: Team.
    addCategory(13, 3, QStringLiteral("Sport"));
    addCategory(19, 3, QStringLiteral("Arts"));
    addCategory(15, -1, QStringLiteral("Work"));
    addCategory(17, 15, QStringLiteral("Team"));
    addBookmark(21, 19, QStringLiteral("gallery"));
    // Without questions, the chain of deletions below needs no message box hook.
    Options().ConfirmDelete = false;
    showCategory(13);
    QTreeView* view = form->pnRoot->cRoots;
    view->expand(tree()->indexOfID(15));
    // Looks the category up by ID at each call, because an index kept from before a deletion may
    // no longer be valid.
    const auto expanded = [&](int id) { return view->isExpanded(tree()->indexOfID(id)); };

    struct Case {
        int deleted;
        int selected; // the next sibling, else the previous one, else the parent
        int listed;
    };
    // Under News the order is Local 5, Sport 13, Arts 19. Deleting 13 selects 19, the next one. 19
    // is last, so 5 follows, then the parent 3. Deleting 3 selects 15, its next neighbour at the
    // top. The lists then hold bookmark 21; 9 and 11; 7; and nothing.
    for (const Case& c : {Case{13, 19, 1}, Case{19, 5, 2}, Case{5, 3, 1}, Case{3, 15, 0}}) {
        SCOPED_TRACE(c.deleted);
        ASSERT_TRUE(form->pnRoot->SelectCategoryByID(c.deleted));
        command("cmdRootDel")->trigger();
        EXPECT_FALSE(tree()->indexOfID(c.deleted).isValid());
        EXPECT_EQ(form->SelectedCategoryID(), c.selected);
        EXPECT_EQ(Options().RootID, c.selected);
        EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), c.listed);
        EXPECT_TRUE(expanded(15));
        // News must stay open as long as it exists; in the last round it has been deleted, which
        // shows by 15 being selected.
        EXPECT_TRUE(c.selected == 15 || expanded(3));
    }

    // Adding keeps the open branch and the selection, and opens the parent of the new one.
    view->collapse(tree()->indexOfID(15));
    addCategory(23, -1, QStringLiteral("Home"));
    // addCategory() wrote to the collection alone, so the tree is filled again before 23 can be
    // selected in it.
    form->FillCategoryTree();
    ASSERT_TRUE(form->pnRoot->SelectCategoryByID(23));
    view->expand(tree()->indexOfID(15));
    TCommandDialogTestHook hook(fillRoot([](TfrmRoot& d) { d.cTitle->setText(QStringLiteral("Garden")); }));
    // Gives 25 under Home and then 27 at the top. The second command must not move the selection
    // away from 23.
    command("cmdRootAddSub")->trigger();
    command("cmdRootAdd")->trigger();
    EXPECT_TRUE(expanded(15));
    EXPECT_TRUE(expanded(23));
    EXPECT_EQ(form->SelectedCategoryID(), 23);
    EXPECT_EQ(tree()->rowCount(tree()->indexOfID(23)), 1);
    // Work, Home and the second Garden are at the top level; the first Garden is below Home and is
    // not counted.
    EXPECT_EQ(form->pnRoot->pRootFoot->text(), QStringLiteral("Total : 3  "));

    // The last category gone: nothing selected, nothing listed.
    for (int id : {15, 23, 25})
        collection().Delete(collection().IndexOfID(id));
    form->FillCategoryTree();
    ASSERT_TRUE(form->pnRoot->SelectCategoryByID(27));
    // Selecting from code is not a click, so the click handler is called by hand to make 27 the
    // current category.
    form->ctvRootClick();
    command("cmdRootDel")->trigger();
    EXPECT_EQ(form->SelectedCategoryID(), -1);
    EXPECT_EQ(Options().RootID, -1);
    EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), 0);
    EXPECT_TRUE(form->pnItem->pItemH->text().isEmpty());
    EXPECT_FALSE(command("cmdRootDel")->isEnabled());
}

TEST_F(CategoryCommandsTest, LockedCollectionRunsNoCategoryCommand)
{
    // The password is set but never entered, which is enough to hold back the commands below.
    collection().CollectionPassword = QStringLiteral("secret");
    showCategory(3);
    // Would answer OK, so a command that slipped through would show twice, in the calls and
    // perhaps in the record count.
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    for (const char* name : {"cmdRootAdd", "mnuRootAdd", "cmdRootAdv"})
        command(name)->trigger();
    EXPECT_EQ(hook.calls(), 0);
    EXPECT_EQ(collection().Count(), 5);
}

TEST_F(CategoryCommandsTest, ChooserMakesThePickedCategoryCurrent)
{
    showCategory(3);
    QString caption;
    // Neither a category nor -1 for none, so a hook that never ran can be told from an empty
    // selection.
    int preselected = -2;
    TCommandDialogTestHook hook([&](QDialog& d) {
        auto& chooser = static_cast<TfrmRootEx&>(d);
        caption = chooser.windowTitle();
        preselected = chooser.SelectedCategoryID();
        chooser.SelectCategoryByID(5);
        return int(QDialog::Accepted);
    });
    command("cmdRootAdv")->trigger();
    EXPECT_EQ(caption, QStringLiteral("News"));
    EXPECT_EQ(preselected, 3);
    EXPECT_EQ(Options().RootID, 5);
    EXPECT_EQ(form->SelectedCategoryID(), 5);
    // The list follows to Local, which has the bookmarks 9 and 11.
    EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), 2);
    // Choosing a category changes the view and not the data, so the collection must not be marked
    // as changed.
    EXPECT_FALSE(collection().Changed);

    // OK with nothing chosen leaves everything as it is.
    TCommandDialogTestHook none([](QDialog& d) {
        static_cast<TfrmRootEx&>(d).cRoots->clearSelection();
        return int(QDialog::Accepted);
    });
    command("cmdRootAdv")->trigger();
    EXPECT_EQ(Options().RootID, 5);
}

} // namespace

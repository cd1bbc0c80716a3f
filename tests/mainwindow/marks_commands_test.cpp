/*
 * Checks marks, meaning the style text and colour stored on bookmarks and categories, from the
 * commands that set them to the views that list them. Most tests write a small collection to disk,
 * start the main window on it, select a category and trigger actions. They then compare the stored
 * record with the list row, the Changed flag and the status panel. ColorAnswer stands in for the
 * colour question, and whenModal callbacks work the marked window while it is open.
 */
#include "shell/shell_fixture.h"

#include "dialogs/frm_item_marked.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/category_tree_model.h"
#include "mainwindow/mark_commands.h"
#include "store/my_bookmark.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>

namespace {

const QString Key = QStringLiteral("AmberQuillOrchardSet");

// Type 0 makes a folder, which gets no address, and parent -1 puts it at the top level. Titles
// follow the ID, so "record 7" in a result identifies record 7.
TMyBookmarkItem& addRecord(TMyBookmark& bookmarks, int id, int type, int parent, const QString& style,
                           int color = 0)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = parent;
    item.Title = QStringLiteral("record %1").arg(id);
    item.URL = type == 0 ? QString() : QStringLiteral("http://example.org/%1").arg(id);
    item.vsStyle = style;
    item.vsColor = color;
    item.CanOpen = true;
    return item;
}

// Answers the colour question of the mark commands; restores the real one afterwards.
class ColorAnswer {
public:
    // Saves the current picker before replacing it. The new one holds a pointer to this object, so
    // the object must stay alive and in place until the destructor puts the old picker back.
    explicit ColorAnswer(TColor answer)
        : m_saved(TMarkCommands::ColorPick())
    {
        TMarkCommands::ColorPick() = [this, answer](TColor initial, QWidget*) {
            asked.append(initial);
            return answer;
        };
    }
    ~ColorAnswer() { TMarkCommands::ColorPick() = m_saved; }
    // Holds the starting colour of each question in order, so its length also tells how often the
    // question was asked.
    QList<TColor> asked;

private:
    TMarkCommands::TColorPick m_saved;
};

class MarkCommandsTest : public lhtest::ShellTest {
protected:
    TfrmMain* startWithMarks()
    {
        TMyBookmark bookmarks;
        // In a style text the first character is bold and the second underline, as the commands
        // below show. The set covers no marks (3 and 9), style only (7), style with colour (5 and
        // 13) and a text that is too short (11).
        addRecord(bookmarks, 3, 0, -1, QStringLiteral("000"));
        addRecord(bookmarks, 5, 0, -1, QStringLiteral("001"), 0x00FF00);
        addRecord(bookmarks, 7, 1, 3, QStringLiteral("010"));
        addRecord(bookmarks, 9, 1, 3, QStringLiteral("000"));
        addRecord(bookmarks, 11, 1, 3, QStringLiteral("01"));
        addRecord(bookmarks, 13, 1, 5, QStringLiteral("100"), 255);
        const QString db = homeFile(QStringLiteral("default.dat"));
        bookmarks.SaveToFile(db, Key, db);
        // The collection must be on disk before the window starts. The result can be null, so
        // callers check it before use.
        TfrmMain* form = start();
        if (form && !form->findChild<TMarkCommands*>())
            new TMarkCommands(*form); // until the window makes its own
        return form;
    }

    // Selects the category and then runs the click handler directly. It returns void because
    // ASSERT_TRUE needs that.
    void showCategory(TfrmMain* form, int id)
    {
        ASSERT_TRUE(form->pnRoot->SelectCategoryByID(id));
        form->ctvRootClick();
    }

    // Looks the record up by ID on every call, so the checks see its current state. The ID must
    // exist in the collection.
    const TMyBookmarkItem& record(TfrmMain* form, int id)
    {
        TMyBookmark* c = form->Collection();
        return c->Items(c->IndexOfID(id));
    }

    // Reads the list model's own copy of the data, which lets tests check that the row was updated
    // along with the record. The record's category must be the one shown.
    const TNodeData* row(TfrmMain* form, int id)
    {
        TBookmarkListModel* model = form->pnItem->model();
        return model->nodeData(model->rowOfID(id));
    }
};

} // namespace

TEST_F(MarkCommandsTest, ListCommandsActOnEverySelectedRow)
{
    TfrmMain* form = startWithMarks();
    ASSERT_NE(form, nullptr);
    showCategory(form, 3);
    form->pnItem->cItems->selectAll();
    ASSERT_EQ(form->pnItem->SelectedBookmarkIDs(), (QList<int>{7, 9, 11}));

    command("mnuItemBold")->trigger();
    // Only the first character flips: 010 becomes 110, and the underline mark stays. The second
    // trigger below turns it back to 010.
    EXPECT_EQ(record(form, 7).vsStyle, QStringLiteral("110"));
    EXPECT_EQ(record(form, 9).vsStyle, QStringLiteral("100"));
    EXPECT_EQ(record(form, 11).vsStyle, QStringLiteral("01")) << "a short style text is never changed";
    EXPECT_EQ(row(form, 7)->vsStyle, QStringLiteral("110")) << "the row follows the record";
    EXPECT_TRUE(form->Collection()->Changed);
    // There are only six records, so the total of 7 counts single marks and not marked records.
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 2, Bookmarks : 4, Marked Bookmarks : 7"));
    command("mnuItemBold")->trigger();
    EXPECT_EQ(record(form, 7).vsStyle, QStringLiteral("010"));

    form->Collection()->Changed = false;
    {
        // The answer clNone stands for a cancelled question. The one entry in asked shows that
        // three selected rows lead to a single question, and that it starts from clWindowText
        // although the records hold colour 0.
        ColorAnswer cancel(clNone);
        command("mnuItemMarkColor")->trigger();
        EXPECT_EQ(cancel.asked, (QList<TColor>{clWindowText}));
    }
    EXPECT_EQ(record(form, 7).vsColor, 0);
    EXPECT_FALSE(form->Collection()->Changed) << "cancelling the colour changes nothing";
    {
        // The low byte of a TColor is red, so 0x0000FF is red here and 0xFF0000 further down is
        // blue.
        ColorAnswer red(0x0000FF);
        command("mnuItemMarkColor")->trigger();
    }
    // Record 11 takes the colour too; its short style text only keeps it out of style changes by
    // the bold command.
    for (int id : {7, 9, 11}) {
        EXPECT_EQ(record(form, id).vsColor, 0x0000FF);
        EXPECT_EQ(row(form, id)->Color, 0x0000FF);
    }

    form->pnItem->cItems->clearSelection();
    form->pnItem->SelectBookmarkByID(9);
    command("mnuItemClearAllMarks")->trigger();
    EXPECT_EQ(record(form, 9).vsStyle, QStringLiteral("000"));
    EXPECT_EQ(record(form, 9).vsColor, 0);
    EXPECT_EQ(record(form, 7).vsColor, 0x0000FF) << "only selected rows are cleared";
}

TEST_F(MarkCommandsTest, CategoryCommandsActOnTheSelectedCategory)
{
    TfrmMain* form = startWithMarks();
    ASSERT_NE(form, nullptr);
    showCategory(form, 5);
    const QString status = form->StatusPanelText(0);

    command("mnuRootUnderline")->trigger();
    // Underline is the middle character, so 001 becomes 011 and the mark already there is kept.
    EXPECT_EQ(record(form, 5).vsStyle, QStringLiteral("011"));
    EXPECT_EQ(record(form, 3).vsStyle, QStringLiteral("000"));
    EXPECT_TRUE(form->Collection()->Changed);
    EXPECT_EQ(form->StatusPanelText(0), status) << "the count follows at the next refresh";

    form->Collection()->Changed = false;
    {
        // Answers with the colour that category 5 already has, to tell an unchanged answer apart
        // from a real change.
        ColorAnswer same(0x00FF00);
        command("mnuRootMarkColor")->trigger();
        EXPECT_EQ(same.asked, (QList<TColor>{0x00FF00})) << "starts from the category's colour";
    }
    EXPECT_FALSE(form->Collection()->Changed) << "the same colour is no change";
    {
        ColorAnswer blue(0xFF0000);
        command("mnuRootMarkColor")->trigger();
    }
    EXPECT_EQ(record(form, 5).vsColor, 0xFF0000);

    command("mnuRootClearallmarks")->trigger();
    EXPECT_EQ(record(form, 5).vsStyle, QStringLiteral("000"));
    EXPECT_EQ(record(form, 5).vsColor, 0);
}

TEST_F(MarkCommandsTest, MarkedWindowListsMarksAndRefreshesTheStatusWhenClosed)
{
    TfrmMain* form = startWithMarks();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(command("cmdItemMarked")->isEnabled());
    QAction* serviceEntry = form->findChild<QAction*>(QStringLiteral("mnuMarked"));
    ASSERT_NE(serviceEntry, nullptr);
    EXPECT_EQ(serviceEntry->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(form->mnuService->actions().contains(serviceEntry));

    QStringList titles;
    QString closeCaption;
    // The callback must be in place before the trigger, which does not return until the window is
    // closed. That is also why capturing locals by reference works here.
    whenModal<TfrmItemMarked>([&titles, &closeCaption](TfrmItemMarked& window) {
        for (int row = 0; row < window.lvcItem->rowCount(); ++row)
            titles.append(window.lvcItem->item(row, 0)->text());
        closeCaption = window.cmdOk->text();
        window.lvcItem->selectAll();
        window.mnuItemClearAllMarks->trigger();
        window.cmdOk->click();
    });
    command("cmdItemMarked")->trigger();
    // Records 3 and 9 carry no mark and are left out. Record 11 is listed in spite of its short
    // style text.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("record 5"), QStringLiteral("record 7"),
                                   QStringLiteral("record 11"), QStringLiteral("record 13")}));
    EXPECT_EQ(closeCaption, QStringLiteral("Close"));
    EXPECT_EQ(form->Collection()->MarkCount(), 0);
    EXPECT_TRUE(form->Collection()->Changed);
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 2, Bookmarks : 4, Marked Bookmarks : 0"));

    // Starts at -1 so that the 0 expected below can only come from a window that really opened and
    // was empty.
    int lines = -1;
    whenModal<TfrmItemMarked>([&lines](TfrmItemMarked& window) {
        lines = window.lvcItem->rowCount();
        window.cmdOk->click();
    });
    serviceEntry->trigger();
    EXPECT_EQ(lines, 0);
}

TEST_F(MarkCommandsTest, TrayListsTheFirstMarkedAndLeavesTheRestToTheMarkedWindow)
{
    // Repeats the limit that the tray menu applies; the two must agree, as every expected size
    // below is derived from it.
    constexpr int kTrayLimit = 30;
    TMyBookmark bookmarks;
    addRecord(bookmarks, 1, 0, -1, QStringLiteral("000"));
    // Makes 45 marked bookmarks with IDs 2 to 46, which is 15 more than the menu shows.
    const int marked = kTrayLimit + 15;
    for (int id = 2; id < 2 + marked; ++id)
        addRecord(bookmarks, id, 1, 1, QStringLiteral("100"));
    const QString db = homeFile(QStringLiteral("default.dat"));
    bookmarks.SaveToFile(db, Key, db);
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);

    form->FillTrayMarkedMenu();
    const QList<QAction*> items = form->mnuTMarked->actions();
    // The menu holds 30 bookmarks, a separator and the entry for the rest, 32 in all. IDs start at
    // 2, so the thirtieth is record 31.
    ASSERT_EQ(items.size(), kTrayLimit + 2);
    EXPECT_EQ(items.first()->text(), QStringLiteral("record 2"));
    EXPECT_EQ(items[kTrayLimit - 1]->text(), QStringLiteral("record %1").arg(kTrayLimit + 1));
    EXPECT_TRUE(items[kTrayLimit]->isSeparator());
    QAction* all = items.last();
    EXPECT_EQ(all->text(), QStringLiteral("All marked..."));

    int listed = -1;
    whenModal<TfrmItemMarked>([&listed](TfrmItemMarked& window) {
        listed = window.lvcItem->rowCount();
        window.cmdOk->click();
    });
    all->trigger();
    EXPECT_EQ(listed, marked) << "the marked window lists every one";

    // Exactly the limit: no entry for the rest.
    form->Collection()->Items(form->Collection()->IndexOfID(2)).vsStyle = QStringLiteral("000");
    // Clears IDs 33 to 46, which with ID 2 makes 15 records. IDs 3 to 32 stay marked, exactly 30.
    for (int id = 3 + kTrayLimit; id < 2 + marked; ++id)
        form->Collection()->Items(form->Collection()->IndexOfID(id)).vsStyle = QStringLiteral("000");
    // Filling again must replace the earlier entries; if they were kept, the size would be above
    // 30.
    form->FillTrayMarkedMenu();
    EXPECT_EQ(form->mnuTMarked->actions().size(), kTrayLimit);
}

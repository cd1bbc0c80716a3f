/*
 * Checks the category tree and what it drives: the bookmark list, the header and the memo texts
 * beside it. FillCategoryTree rebuilds the tree from the collection after passing the password
 * gate, and ctvRootClick carries the selected category over to the bookmark panel. Both panels
 * work on the same collection and on Options().RootID, the ID of the category being listed, so
 * tests set that field to choose a starting point. The drop tests at the end add a fixed tree and
 * send drag events to the view.
 */
#include "mainwindow/category_panel.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/category_tree_model.h"
#include "mainwindow/category_tree_view.h"
#include "mainwindow/node_data.h"
#include "mainwindow/row_style.h"
#include "panel_fixture.h"
#include "signal_record.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace {

class CategoryPanelTest : public lhtest::PanelFixture {
protected:
    // Found by object name, like the other widgets these tests look up; a changed name would give
    // null here.
    QTreeView* tree() { return categories->findChild<QTreeView*>(QStringLiteral("cRoots")); }
    TCategoryTreeModel* model() { return categories->model(); }

    // "title(child, child)" for the tree below parent, siblings in view order.
    QString shape(const QModelIndex& parent = {})
    {
        // Works on column 0 and calls itself for each row with children, so News holding Local and
        // World gives "News(Local, World)". A category without children gets no brackets.
        QStringList parts;
        for (int row = 0; row < model()->rowCount(parent); ++row) {
            const QModelIndex index = model()->index(row, 0, parent);
            QString part = index.data().toString();
            if (model()->rowCount(index) > 0)
                part += QLatin1Char('(') + shape(index) + QLatin1Char(')');
            parts.append(part);
        }
        return parts.join(QStringLiteral(", "));
    }
};

TEST_F(CategoryPanelTest, BuildsTheTreeInCollectionOrderWithDirectCounts)
{
    addCategory(3, -1, QStringLiteral("News"));
    addCategory(5, 3, QStringLiteral("Local"));
    // A long title, which must appear in the tree at full length.
    addCategory(7, -1, QString(40, u'T'));
    addCategory(9, 3, QStringLiteral("World"));
    addCategory(11, 99, QStringLiteral("Orphan"));  // parent missing: not shown
    addBookmark(13, 3, QStringLiteral("a"));
    addBookmark(15, 5, QStringLiteral("b"));
    addBookmark(17, 5, QStringLiteral("c"));

    categories->FillCategoryTree();
    EXPECT_EQ(shape(), QStringLiteral("News(Local, World), ") + QString(40, u'T'));
    // Counts the top level only: News and the long title, not Local and World.
    EXPECT_EQ(categories->findChild<QLabel*>(QStringLiteral("pRootFoot"))->text(),
              QStringLiteral("Total : 2  "));

    const QModelIndex news = model()->indexOfID(3);
    // Direct members only, right-aligned and blue.
    EXPECT_EQ(news.siblingAtColumn(1).data().toInt(), 1);
    // These two are not part of the count for News above, although Local lies inside it.
    EXPECT_EQ(model()->indexOfID(5).siblingAtColumn(1).data().toInt(), 2);
    EXPECT_EQ(news.siblingAtColumn(1).data(Qt::ForegroundRole).value<QColor>(), kLinkBlue);
    EXPECT_EQ(news.data(Qt::ToolTipRole).toString(), QStringLiteral("Title : News\nTotal : 1"));
    EXPECT_FALSE(tree()->isColumnHidden(1));

    // Counts follow the collection without a rebuild.
    addBookmark(19, 3, QStringLiteral("d"));
    // The index fetched before is still good because nothing was rebuilt; only the count is read
    // again.
    EXPECT_EQ(news.siblingAtColumn(1).data().toInt(), 2);

    Options().ShowItemCount = false;
    // The option is taken up when the tree is filled, so the column disappears with this call.
    categories->FillCategoryTree();
    EXPECT_TRUE(tree()->isColumnHidden(1));
}

TEST_F(CategoryPanelTest, DamagedParentLinksStillEnd)
{
    // The walk goes from Top (3) to A (5) and on to Loop, which has ID 3 again. Its child would be
    // A, but A is already placed, so the branch ends there instead of going round forever.
    addCategory(3, -1, QStringLiteral("Top"));
    addCategory(5, 3, QStringLiteral("A"));
    addCategory(3, 5, QStringLiteral("Loop"));  // same ID as Top, child of A
    addCategory(7, 9, QStringLiteral("X"));     // a loop not reachable from the top
    // X and Y name each other as parent and neither hangs on -1, so no walk from the top meets
    // them.
    addCategory(9, 7, QStringLiteral("Y"));
    categories->FillCategoryTree();
    // Every record placed at most once.
    EXPECT_EQ(shape(), QStringLiteral("Top(A(Loop))"));
}

TEST_F(CategoryPanelTest, EmptyCollectionAndRememberedCursor)
{
    categories->FillCategoryTree();
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(categories->pRootFoot->text(), QStringLiteral("Total : 0  "));
    EXPECT_EQ(categories->SelectedCategoryID(), -1);

    addCategory(3, -1, QStringLiteral("Top"));
    addCategory(5, 3, QStringLiteral("Deep"));
    // Stands for the category remembered from last time. It lies below Top, which has to be
    // expanded for the selected row to be visible.
    Options().RootID = 5;
    categories->FillCategoryTree();
    EXPECT_EQ(categories->SelectedCategoryID(), 5);
    EXPECT_TRUE(tree()->isExpanded(model()->indexOfID(3)));

    // RootID was set to 5 above, but with this option off the refilled tree starts without a
    // selection.
    Options().RememberCursor = false;
    categories->FillCategoryTree();
    EXPECT_EQ(categories->SelectedCategoryID(), -1);
}

TEST_F(CategoryPanelTest, SelectingACategoryFillsHeaderInfoAndList)
{
    addCategory(3, -1, QStringLiteral("Top"));
    TMyBookmarkItem& sub = addCategory(5, -1, QStringLiteral("Second"));
    sub.Note = QStringLiteral("the note");
    sub.Keywords = QStringLiteral("kw");
    addBookmark(7, 5, QStringLiteral("in second"));
    QAction edit(QStringLiteral("cmdRootEdit"));
    categories->setSelectionActions({&edit});
    categories->FillCategoryTree();

    // Nothing is selected yet, so the action has to be switched off.
    categories->UpdateCategoryPanel();
    EXPECT_FALSE(edit.isEnabled());

    tree()->setCurrentIndex(model()->indexOfID(5));
    // Called in place of a mouse click. Afterwards RootID, header, memo and list must all speak of
    // category 5.
    categories->ctvRootClick();
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(Options().RootID, 5);
    EXPECT_EQ(bookmarks->pItemH->text(), QStringLiteral("Second"));
    // Title, note and keywords, each on a line of its own.
    EXPECT_EQ(categories->cRootMem->toPlainText(), QStringLiteral("Second\nthe note\nkw"));
    EXPECT_EQ(bookmarks->model()->rowCount(), 1);
}

TEST_F(CategoryPanelTest, ArrowKeysMoveTheListWithTheTree)
{
    addCategory(3, -1, QStringLiteral("One"));
    addCategory(5, -1, QStringLiteral("Two"));
    addBookmark(7, 5, QStringLiteral("in two"));
    Options().RootID = 3;
    categories->FillCategoryTree();
    categories->ctvRootClick();
    // Category One has no bookmarks, so the single row expected after the key press can only come
    // from Two.
    EXPECT_EQ(bookmarks->model()->rowCount(), 0);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes straight to the tree and ctvRootClick is not called here: the panel has to
    // follow the keyboard by itself.
    QCoreApplication::sendEvent(tree(), &down);
    EXPECT_EQ(Options().RootID, 5);
    EXPECT_EQ(bookmarks->model()->rowCount(), 1);
    EXPECT_EQ(bookmarks->pItemH->text(), QStringLiteral("Two"));
}

TEST_F(CategoryPanelTest, MarksPaintTitleAndCount)
{
    TMyBookmarkItem& item = addCategory(3, -1, QStringLiteral("Marked"));
    // One digit for each mark, 1 for on; the last one is italic and stays off here.
    item.vsStyle = QStringLiteral("110");
    // The lowest byte is red, unlike the usual 0xRRGGBB: 0x000080 is expected as QColor(0x80, 0,
    // 0).
    item.vsColor = 0x000080;
    categories->FillCategoryTree();
    const QModelIndex title = model()->indexOfID(3);
    EXPECT_EQ(title.data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
    const QFont font = title.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    // The count column keeps its blue whatever the colour mark.
    EXPECT_EQ(title.siblingAtColumn(1).data(Qt::ForegroundRole).value<QColor>(), kLinkBlue);
}

TEST_F(CategoryPanelTest, PasswordGateLocksAndUnlocks)
{
    addCategory(3, -1, QStringLiteral("Secret stuff"));
    addBookmark(5, 3, QStringLiteral("hidden"));
    collection->CollectionPassword = QStringLiteral("Open Sesame");
    Options().RootID = 3;
    bookmarks->FillBookmarkList();  // a list shown before the gate ran must not survive it

    auto gate = lhtest::Record(categories.get(), &TCategoryPanel::gateStateChanged);
    auto prompt = lhtest::Record(categories.get(), &TCategoryPanel::passwordRequired);
    auto menu = lhtest::Record(categories.get(), &TCategoryPanel::contextMenuRequested);
    // With a password set and none entered, filling locks both panels: the tree stays empty, the
    // old list is cleared, its tool bar is disabled, and one prompt is requested.
    categories->FillCategoryTree();
    EXPECT_EQ(model()->rowCount(), 0);
    ASSERT_EQ(gate->size(), 1u);
    EXPECT_EQ(std::get<0>(gate->at(0)), TGateState::Locked);
    EXPECT_EQ(prompt->size(), 1u);
    EXPECT_FALSE(bookmarks->findChild<QToolBar*>(QStringLiteral("tbItem"))->isEnabled());
    EXPECT_EQ(bookmarks->model()->rowCount(), 0);
    // Asking the bookmark panel directly must not get round the gate, so it has to know of the
    // lock itself.
    bookmarks->FillBookmarkList();
    EXPECT_EQ(bookmarks->model()->rowCount(), 0);
    emit static_cast<TCategoryTreeView*>(tree())->contextMenuAt(QPoint(1, 1));
    EXPECT_EQ(menu->size(), 0u);  // no popup menu while locked

    // The prompt answers from inside the signal, as the main window's prompt does.
    prompt->clear();
    // The handler fills the tree again while the outer FillCategoryTree is still inside its
    // signal. When the outer call goes on, it must not undo what the inner one did.
    QObject::connect(categories.get(), &TCategoryPanel::passwordRequired, categories.get(), [this] {
        // Differs from the stored password in case only and is still accepted.
        Options().EnteredPassword = QStringLiteral("open sesame");
        categories->FillCategoryTree();
    });
    categories->FillCategoryTree();
    // State and row count must be those of the nested call, with the single category placed once
    // and not twice.
    EXPECT_EQ(categories->gateState(), TGateState::Unlocked);
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_TRUE(bookmarks->tbItem->isEnabled());
    categories->ctvRootClick();
    EXPECT_EQ(bookmarks->model()->rowCount(), 1);
}

TEST_F(CategoryPanelTest, InPlaceRenameKeepsTheTextAsTyped)
{
    addCategory(3, -1, QStringLiteral("Old"));
    categories->FillCategoryTree();
    auto renamed = lhtest::Record(categories.get(), &TCategoryPanel::categoryRenamed);
    const QModelIndex index = model()->indexOfID(3);
    // Outer spaces are kept and even an empty title is taken, with no trimming and no fallback to
    // the old name.
    for (const QString& text : {QStringLiteral("  New name "), QString()}) {
        collection->Changed = false;
        ASSERT_TRUE(model()->setData(index, text));
        EXPECT_EQ(collection->Items(0).Title, text);
        EXPECT_EQ(index.data().toString(), text);
        EXPECT_TRUE(collection->Changed);
    }
    EXPECT_EQ(renamed->size(), 2u);
    // The count is worked out from the collection, so its column takes no edits.
    EXPECT_FALSE(model()->setData(index.siblingAtColumn(1), QStringLiteral("7")));
}

// Sets up the tree A(A1(A1x)), B with two bookmarks in A, enough to try a drop on the item itself,
// on a child, on a grandchild and on an unrelated category.
class CategoryDropTest : public CategoryPanelTest {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below already use the panels.
        CategoryPanelTest::SetUp();
        addCategory(3, -1, QStringLiteral("A"));
        addCategory(5, 3, QStringLiteral("A1"));
        addCategory(7, 5, QStringLiteral("A1x"));
        addCategory(9, -1, QStringLiteral("B"));
        addBookmark(11, 3, QStringLiteral("m1"));
        addBookmark(13, 3, QStringLiteral("m2"));
        categories->FillCategoryTree();
        // Drop points are taken from the rows' rectangles, so the view needs a real size and open
        // branches. A row inside a collapsed branch has an empty rectangle.
        tree()->resize(400, 400);
        tree()->expandAll();
    }

    // Valid only for the present layout: after a rebuild or a collapse the point has to be fetched
    // again.
    QPoint pointOf(int id) { return tree()->visualRect(model()->indexOfID(id)).center(); }
    // The caller owns the data and has to keep it until the events are delivered, as they hold
    // only a pointer.
    std::unique_ptr<QMimeData> categoryDrag(int id)
    {
        return std::unique_ptr<QMimeData>(
            TCategoryTreeModel::mimeForIds({id}, TCategoryTreeModel::CategoryMime));
    }
    TCategoryTreeView* view() { return static_cast<TCategoryTreeView*>(tree()); }
    // A drop as the drag machinery delivers it: enter first, then drop at the point.
    void dropAt(QMimeData* data, const QPoint& pos)
    {
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport, since that is where item views receive their drag events; the
        // position is in its coordinates too.
        QCoreApplication::sendEvent(tree()->viewport(), &enter);
        QDropEvent drop(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree()->viewport(), &drop);
    }
};

TEST_F(CategoryDropTest, RefusesItselfDescendantsAndTheListedCategory)
{
    auto dragA = categoryDrag(3);
    EXPECT_FALSE(view()->acceptsDrop(dragA.get(), pointOf(3)));  // on itself
    EXPECT_FALSE(view()->acceptsDrop(dragA.get(), pointOf(5)));  // on a child
    EXPECT_FALSE(view()->acceptsDrop(dragA.get(), pointOf(7)));  // on a grandchild
    EXPECT_TRUE(view()->acceptsDrop(dragA.get(), pointOf(9)));
    auto dragDeep = categoryDrag(7);
    EXPECT_TRUE(view()->acceptsDrop(dragDeep.get(), pointOf(3)));  // onto an ancestor is fine

    // Category 3 is now the one being listed. Its bookmarks are already there, so dropping them on
    // it is refused, while its child A1 is a real move.
    Options().RootID = 3;
    std::unique_ptr<QMimeData> marks(TCategoryTreeModel::mimeForIds({11}, TCategoryTreeModel::BookmarkMime));
    EXPECT_FALSE(view()->acceptsDrop(marks.get(), pointOf(3)));
    EXPECT_TRUE(view()->acceptsDrop(marks.get(), pointOf(5)));

    // Data of another process or of another kind is refused.
    QMimeData foreign;
    // The format name is the right one, yet the data did not come from mimeForIds, and so the name
    // alone does not get it accepted.
    foreign.setData(TCategoryTreeModel::CategoryMime, QByteArray("\0\0\0\0\0\0\0\1", 8));
    EXPECT_FALSE(view()->acceptsDrop(&foreign, pointOf(9)));
    QMimeData text;
    text.setText(QStringLiteral("3"));
    EXPECT_FALSE(view()->acceptsDrop(&text, pointOf(9)));
}

TEST_F(CategoryDropTest, DroppingMovesRecordsAndRefreshes)
{
    auto done = lhtest::Record(categories.get(), &TCategoryPanel::dropDone);
    auto dragA1 = categoryDrag(5);
    dropAt(dragA1.get(), pointOf(9));
    EXPECT_EQ(collection->Items(collection->IndexOfID(5)).RootID, 9);
    EXPECT_TRUE(collection->Changed);
    // A1x still has A1 as its parent, so it moves along without being dragged.
    EXPECT_EQ(shape(), QStringLiteral("A, B(A1(A1x))"));
    EXPECT_TRUE(tree()->isExpanded(model()->indexOfID(9)));

    collection->Changed = false;
    Options().RootID = 3;
    // Lists A first, so that the two bookmarks have a shown list to disappear from.
    bookmarks->FillBookmarkList();
    // One drag can carry several IDs.
    std::unique_ptr<QMimeData> marks(TCategoryTreeModel::mimeForIds({11, 13}, TCategoryTreeModel::BookmarkMime));
    dropAt(marks.get(), pointOf(9));
    EXPECT_EQ(collection->ChildBookmarkCount(9), 2);
    EXPECT_TRUE(collection->Changed);
    // The list of the current category is rebuilt and shows that they left.
    EXPECT_EQ(bookmarks->model()->rowCount(), 0);
    // One signal for each drop, not for each record: the second drop moved two bookmarks.
    EXPECT_EQ(done->size(), 2u);

    // A refused drop changes nothing.
    tree()->expandAll();
    collection->Changed = false;
    // The first drop put A1 and with it A1x under B, so B would now land inside its own branch.
    auto dragB = categoryDrag(9);
    dropAt(dragB.get(), pointOf(7));
    EXPECT_EQ(collection->Items(collection->IndexOfID(9)).RootID, -1);
    EXPECT_FALSE(collection->Changed);
}

} // namespace

/*
 * Drives the quick search field of a shown, active main window with key presses and reads the
 * outcome back from the bookmark list. The fixture fills two categories and shows only one of
 * them, so a row from the other proves that a search looks beyond the current category. Each test
 * types words, waits out the field's pause, and then compares the listed IDs, the category column
 * and the field's text.
 */
#include "commands_fixture.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/quick_search_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace {

// Bookmarks in two categories; the quick search lists those of both.
class QuickSearchWindowTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        Options().ConfirmDelete = false;
        addCategory(3, -1, QStringLiteral("Work"));
        addCategory(5, -1, QStringLiteral("Home"));
        addBookmark(7, 3, QStringLiteral("Café news"));
        addBookmark(9, 3, QStringLiteral("Weather"));
        addBookmark(11, 5, QStringLiteral("cafe NEWS digest"));
        // The title of 9 lacks the word, so a search for "news" finds it by this note.
        record(9)->Note = QStringLiteral("daily news");
        showCategory(3);
        form->resize(1000, 700); // room for the field on the tool bar
        form->show();
        QApplication::setActiveWindow(form.get());
        // hasFocus() is true only in the active window, so the tests cannot start before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        box = form->pnItem->cQuickSearch;
    }

    // Types into the field and waits until the list has caught up.
    void type(const QString& text)
    {
        // The keys add to the text already in the field: typing " digest" after "NEWS cafe"
        // searches for all three words.
        QTest::keyClicks(box, text);
        // qWait keeps the event loop running, so the delayed search can start while the test
        // waits.
        QTest::qWait(TQuickSearchBox::kPauseMs * 3);
    }

    // The IDs come in row order, so a comparison checks the order as well as the content.
    QList<int> listedIDs() const
    {
        QList<int> ids;
        const TBookmarkListModel* model = form->pnItem->model();
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->nodeData(row)->ID);
        return ids;
    }

    QString cell(int row, int column) const
    {
        return form->pnItem->model()->index(row, column).data().toString();
    }

    bool categoryColumnShown() const
    {
        return !form->pnItem->cItems->isColumnHidden(TBookmarkListModel::Category);
    }

    TQuickSearchBox* box = nullptr;
};

TEST_F(QuickSearchWindowTest, TypingListsMatchesOfTheWholeCollectionAndEscapeGoesBack)
{
    command("mnuQuickSearch")->trigger();
    EXPECT_TRUE(box->hasFocus());
    type(QStringLiteral("NEWS cafe"));
    EXPECT_EQ(listedIDs(), (QList<int>{7, 11})) << "every word, any order, case and accents aside";
    EXPECT_TRUE(categoryColumnShown());
    EXPECT_EQ(cell(0, TBookmarkListModel::Category), QStringLiteral("Work"));
    EXPECT_EQ(cell(1, TBookmarkListModel::Category), QStringLiteral("Home"));
    EXPECT_EQ(form->SelectedBookmarkID(), 7);
    EXPECT_EQ(form->pnItem->pItemFoot->text(), QStringLiteral("Total : 2  "));
    // Read before the search narrows, so that the same cell can be compared once row 0 holds
    // another bookmark.
    EXPECT_EQ(cell(0, TBookmarkListModel::Title), QStringLiteral("Café news"));
    type(QStringLiteral(" digest"));
    EXPECT_EQ(cell(0, TBookmarkListModel::Title), QStringLiteral("cafe NEWS digest")) << "a reused row shows its new bookmark";
    EXPECT_EQ(cell(0, TBookmarkListModel::Category), QStringLiteral("Home"));

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(listedIDs(), (QList<int>{7, 9})) << "back to the current category";
    EXPECT_FALSE(categoryColumnShown());
}

TEST_F(QuickSearchWindowTest, ListCommandsWorkOnTheFoundRows)
{
    type(QStringLiteral("news"));
    ASSERT_EQ(listedIDs(), (QList<int>{7, 9, 11}));
    // 11 belongs to category 5 while 3 is current, so the command has to act on the found row.
    form->pnItem->SelectBookmarkByID(11);
    command("mnuItemDelete")->trigger();
    EXPECT_EQ(record(11), nullptr);
    EXPECT_EQ(listedIDs(), (QList<int>{7, 9})) << "the search is listed again after the change";

    // A title changed since the last search is found by its new words.
    record(9)->Title = QStringLiteral("Storm warning");
    // The field now holds "news storm": 9 has the first word in its note and the second in its new
    // title.
    type(QStringLiteral(" storm"));
    EXPECT_EQ(listedIDs(), QList<int>{9});
    EXPECT_EQ(Options().RootID, 3) << "the current category stays what the tree shows";
}

TEST_F(QuickSearchWindowTest, ChoosingACategoryEndsTheSearch)
{
    type(QStringLiteral("news"));
    ASSERT_TRUE(categoryColumnShown());
    QTreeView* tree = form->pnRoot->cRoots;
    const QModelIndex home = tree->model()->index(1, 0);
    // An item view takes its clicks on the viewport, and visualRect() is in viewport coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(home).center());
    EXPECT_TRUE(box->text().isEmpty());
    // A search still running would list 7 and 9 as well.
    EXPECT_EQ(listedIDs(), QList<int>{11});
    EXPECT_FALSE(categoryColumnShown());
}

} // namespace

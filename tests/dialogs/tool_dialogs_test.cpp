/*
 * Runs three tool dialogs: the alphabetical list, the list of hosts and the choice of title case.
 * The fixture fills one small bookmark collection before each test, and the first two dialogs turn
 * it into table rows that the tests read as plain text. The third needs no bookmarks and is judged
 * by its boxes and buttons.
 */
#include "dialogs/frm_abc.h"
#include "dialogs/frm_domains.h"
#include "dialogs/frm_transform.h"
#include "dialogs/radio_group.h"
#include "store/my_bookmark.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ToolDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        add("apple", "https://fruit.example.org/apple");
        add("Banana", "https://fruit.example.org/banana");
        add("Avocado", "https://greens.example.org/");
        // Same host as the line above but in capitals, which shows whether the domain list treats
        // the two spellings as one.
        add("Artichoke", "https://GREENS.example.org/");
    }

    void add(const char* title, const char* url)
    {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = bookmarks.NextID();
        item.RootType = 1;
        item.Title = QString::fromUtf8(title);
        item.URL = QString::fromUtf8(url);
    }

    // Reads the first column from top to bottom. Each row must have an item there, since item()
    // returns null for an empty cell.
    QStringList lines(const QTableWidget& list) const
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts.append(list.item(row, 0)->text());
        return texts;
    }

    TMyBookmark bookmarks;
};

TEST_F(ToolDialogsTest, AlphabetViewStartsAtAAndOpensTheChosenLinesInOrder)
{
    TfrmABC dialog(bookmarks);
    QList<int> opened;
    dialog.openBookmark = [&opened](int id) { opened.append(id); };
    dialog.show();
    EXPECT_EQ(dialog.cLetter->Count(), 26);
    EXPECT_EQ(dialog.cLetter->Item(25)->text(), QStringLiteral("'Z'"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("A"));
    // Letter case is ignored both in matching the letter and in sorting: a plain character order
    // would put "apple" after the two capitalised titles.
    EXPECT_EQ(lines(*dialog.lvcItem), (QStringList{"apple", "Artichoke", "Avocado"}));
    EXPECT_EQ(dialog.sbPanel->text(), QStringLiteral("'A' : Total 3"));

    // Row 2 is selected first and row 0 is added without clearing it. The opened list must still
    // begin with row 0, so it follows the table and not the order of selection.
    dialog.lvcItem->selectRow(2);
    dialog.lvcItem->selectionModel()->select(dialog.lvcItem->model()->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.mnuOpen->trigger();
    EXPECT_EQ(opened, (QList<int>{dialog.LineIDs()[0], dialog.LineIDs()[2]})) << "in list order";

    QTest::mouseClick(dialog.cLetter->Item(1), Qt::LeftButton);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("B"));
    EXPECT_EQ(lines(*dialog.lvcItem), QStringList{"Banana"});
    EXPECT_EQ(dialog.sbPanel->text(), QStringLiteral("'B' : Total 1"));
}

TEST_F(ToolDialogsTest, DomainViewListsEachHostOnce)
{
    TfrmDomains dialog;
    dialog.Fill(bookmarks);
    // The two fruit addresses share one line, while the greens host appears twice because its
    // spellings differ in case. Four bookmarks therefore give a total of 3.
    EXPECT_EQ(lines(*dialog.lvcItem),
              (QStringList{"fruit.example.org", "greens.example.org", "GREENS.example.org"}));
    EXPECT_EQ(dialog.sbPanel->text(), QStringLiteral("Total 3"));
}

TEST_F(ToolDialogsTest, TransformationNeedsOneKindOfTitle)
{
    TfrmTransform dialog;
    EXPECT_TRUE(dialog.cRoot->isChecked());
    EXPECT_TRUE(dialog.cItem->isChecked());
    EXPECT_EQ(dialog.Kind(), TTitleCase::Lower);
    dialog.show();
    // Both boxes start ticked. The first click leaves one ticked, which is enough for OK; the
    // second leaves none and disables it; ticking either again brings it back.
    QTest::mouseClick(dialog.cRoot, Qt::LeftButton);
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
    QTest::mouseClick(dialog.cItem, Qt::LeftButton);
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    QTest::mouseClick(dialog.cRoot, Qt::LeftButton);
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
    // The kind follows the position of the radio button, so reordering the buttons without the
    // enum would change what is applied.
    dialog.cType->SetItemIndex(3);
    EXPECT_EQ(dialog.Kind(), TTitleCase::EachWordUpper);
}

} // namespace

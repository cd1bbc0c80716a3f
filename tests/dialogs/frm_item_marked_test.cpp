/*
 * Fills a bookmark store with marked and unmarked records, opens the window of marked records on
 * it and triggers the window's commands on selected lines. Each change is checked on two sides: in
 * the store through record() and in the table line with its data roles, font and colour. The list
 * is built only by Fill(), so lines and marks may drift apart until it is called again. The
 * pickColor and openBookmark hooks stand in for the colour dialog and the browser.
 */
#include "dialogs/frm_item_marked.h"
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTableWidget>

#include <stdexcept>

namespace {

// Type 0 makes a category, with parent -1 and no address. Other types are put under parent 3, the
// ID of the category that SetUp adds first.
TMyBookmarkItem& addRecord(TMyBookmark& bookmarks, int id, int type, const QString& style, int color)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = type == 0 ? -1 : 3;
    item.Title = QStringLiteral("record %1").arg(id);
    item.URL = type == 0 ? QString() : QStringLiteral("http://example.org/%1").arg(id);
    item.vsStyle = style;
    item.vsColor = color;
    return item;
}

class MarkedWindow : public testing::Test {
protected:
    // A record is listed when its style has a "1" or its colour is not 0, so four of the five
    // appear, in rows 0 to 3 with IDs 3, 7, 9 and 11. The tests rely on these row numbers.
    void SetUp() override
    {
        addRecord(bookmarks, 3, 0, QStringLiteral("100"), 255); // category, both marks: one line
        addRecord(bookmarks, 5, 1, QStringLiteral("000"), 0);   // not marked
        addRecord(bookmarks, 7, 1, QStringLiteral("010"), 0);
        addRecord(bookmarks, 9, 1, QStringLiteral("000"), 0x00FF00);
        addRecord(bookmarks, 11, 1, QStringLiteral("1"), 0x0000FF); // style too short to change
        window = std::make_unique<TfrmItemMarked>(bookmarks);
        window->Fill();
    }

    QTableWidgetItem* line(int row) const { return window->lvcItem->item(row, 0); }
    void selectRows(std::initializer_list<int> rows)
    {
        window->lvcItem->clearSelection();
        for (int row : rows)
            line(row)->setSelected(true);
    }
    // Looks the record up in the store on each call, so a check sees what was really written and
    // not what the table shows.
    const TMyBookmarkItem& record(int id) const { return bookmarks.Items(bookmarks.IndexOfID(id)); }

    TMyBookmark bookmarks;
    // Declared after the bookmarks it was built on, so it is destroyed before them.
    std::unique_ptr<TfrmItemMarked> window;
};

} // namespace

TEST_F(MarkedWindow, ListsEachMarkedRecordOnceWithItsValues)
{
    ASSERT_EQ(window->lvcItem->rowCount(), 4);
    const int ids[] = {3, 7, 9, 11};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(line(row)->data(TfrmItemMarked::IdRole).toInt(), ids[row]);
    EXPECT_EQ(line(0)->text(), QStringLiteral("record 3"));
    EXPECT_EQ(line(2)->data(TfrmItemMarked::UrlRole).toString(), QStringLiteral("http://example.org/9"));
    // The line keeps the colour as decimal text: 0x00FF00 is 65280.
    EXPECT_EQ(line(2)->data(TfrmItemMarked::ColorRole).toString(), QStringLiteral("65280"));
    EXPECT_EQ(window->sbPanel0->text(), QStringLiteral("Total 4"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Marked"));
    // Painted with the marks: colour 255 is red, "100" bold.
    EXPECT_EQ(line(0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(line(0)->font().bold());
    EXPECT_TRUE(line(1)->font().underline());
    EXPECT_EQ(line(1)->foreground().color(), QColor(0, 0, 0)) << "colour text \"0\" paints black";
}

// The style text has one character per mark: bold, underline, italic. A command flips its own
// position on each line by itself and does not set all lines alike, so underline turns "100" into
// "110" but "010" into "000".
TEST_F(MarkedWindow, StyleCommandsFlipTheirOwnPositionOnEverySelectedLine)
{
    selectRows({0, 1, 3});
    window->mnuItemUnderline->trigger();
    EXPECT_EQ(record(3).vsStyle, QStringLiteral("110")) << "the bold position does not matter";
    EXPECT_EQ(record(7).vsStyle, QStringLiteral("000"));
    EXPECT_EQ(record(11).vsStyle, QStringLiteral("1")) << "a short style text is left alone";
    // The line is updated along with the record, with no new Fill().
    EXPECT_EQ(line(0)->data(TfrmItemMarked::StyleRole).toString(), QStringLiteral("110"));
    EXPECT_TRUE(line(0)->font().underline());
    EXPECT_TRUE(bookmarks.Changed);

    // Row 2 is record 9: italic turns "000" into "001", then bold makes it "101".
    selectRows({2});
    window->mnuItemItalic->trigger();
    window->mnuItemBold->trigger();
    EXPECT_EQ(record(9).vsStyle, QStringLiteral("101"));
    EXPECT_EQ(record(3).vsStyle, QStringLiteral("110")) << "unselected lines keep their marks";
}

TEST_F(MarkedWindow, ColourAndClearingKeepTheLinesListed)
{
    // Starts at a value the test does not expect, so the check below also proves that the hook was
    // called.
    TColor asked = -1;
    window->pickColor = [&asked](TColor initial) {
        asked = initial;
        // clNone is the answer for a cancelled choice.
        return clNone;
    };
    selectRows({0, 1});
    window->mnuItemMarkColor->trigger();
    // Black is offered although record 3, the first one selected, already has colour 255.
    EXPECT_EQ(asked, clBlack);
    EXPECT_EQ(record(3).vsColor, 255) << "cancel changes nothing";
    EXPECT_FALSE(bookmarks.Changed);

    window->pickColor = [](TColor) { return TColor(0x123456); };
    // The selection made before the cancelled choice still holds, so the same two lines are
    // coloured.
    window->mnuItemMarkColor->trigger();
    EXPECT_EQ(record(3).vsColor, 0x123456);
    EXPECT_EQ(record(7).vsColor, 0x123456);
    EXPECT_EQ(line(1)->data(TfrmItemMarked::ColorRole).toString(), QString::number(0x123456));
    // The lowest byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(line(1)->foreground().color(), QColor(0x56, 0x34, 0x12));

    window->mnuItemSelectAll->trigger();
    window->mnuItemClearAllMarks->trigger();
    EXPECT_EQ(window->lvcItem->rowCount(), 4) << "cleared lines stay until the window is reopened";
    EXPECT_EQ(bookmarks.MarkCount(), 0);
    // Clearing writes a full "000" even where the style was the short "1", which the style
    // commands leave alone.
    EXPECT_EQ(line(3)->data(TfrmItemMarked::StyleRole).toString(), QStringLiteral("000"));
    window->Fill();
    EXPECT_EQ(window->lvcItem->rowCount(), 0);
    EXPECT_EQ(window->sbPanel0->text(), QStringLiteral("Total 0"));
}

TEST_F(MarkedWindow, EditRenamesTheRecordAndOpenStopsAtTheFirstFailure)
{
    // Changing the item's text from code raises the same table signal as an edit by hand, so no
    // cell editor is needed to test renaming.
    line(1)->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(record(7).Title, QStringLiteral("Renamed"));
    EXPECT_TRUE(bookmarks.Changed);

    QList<int> opened;
    window->openBookmark = [&opened](int id) {
        // Noted before the throw, so the failing record is in the list too. Record 9 is selected
        // as well but is not reached, and the exception must not leave the trigger() call.
        opened.append(id);
        if (id == 7)
            throw std::runtime_error("no browser");
    };
    selectRows({0, 1, 2});
    window->mnuItemOpen->trigger();
    EXPECT_EQ(opened, (QList<int>{3, 7}));
}

/*
 * Checks the bold, underline, italic and colour marks of bookmark records: the toggle on the style
 * string, the listing of marked records, and the edits that go through a TRecordChange. An edit
 * names its record by ID, works on the change it is given and reports whether the record was
 * found. The collection's history then applies the change, and after that the test reads the
 * record.
 */
#include "store/marks.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"

#include <gtest/gtest.h>

namespace {

TMyBookmarkItem& addRecord(TMyBookmark& bookmarks, int id, int type, const QString& style, int color)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = type == 0 ? -1 : 3;
    item.Title = QStringLiteral("record %1").arg(id);
    item.vsStyle = style;
    item.vsColor = color;
    return item;
}

} // namespace

TEST(Marks, ToggledStyleFlipsOnlyItsOwnPosition)
{
    // Positions 0, 1 and 2 hold bold, underline and italic. "0010" is cut to "001" before its
    // third character flips, which gives "000".
    const struct {
        const char* style;
        TMarkFlag flag;
        const char* result;
    } cases[] = {
        {"010", TMarkFlag::Bold, "110"},
        {"110", TMarkFlag::Bold, "010"},
        {"100", TMarkFlag::Underline, "110"},
        {"111", TMarkFlag::Italic, "110"},
        {"0x0", TMarkFlag::Underline, "010"},  // anything but "1" becomes "1"
        {"0010", TMarkFlag::Italic, "000"},    // cut to three characters
        {"01", TMarkFlag::Bold, "01"},         // too short: no style mark, left alone
        {"", TMarkFlag::Italic, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToggledStyle(QString::fromLatin1(c.style), c.flag), QString::fromLatin1(c.result))
            << c.style << " flag " << static_cast<int>(c.flag);
}

TEST(Marks, MarkedRecordsAreListedOnceInCollectionOrder)
{
    TMyBookmark bookmarks;
    addRecord(bookmarks, 3, 0, QStringLiteral("100"), 255); // category with both marks
    addRecord(bookmarks, 5, 1, QStringLiteral("000"), 0);
    addRecord(bookmarks, 7, 1, QStringLiteral("000"), 0x00FF00);
    addRecord(bookmarks, 9, 1, QStringLiteral("001"), 0);
    addRecord(bookmarks, 11, 1, QString(), 0); // not "000": counts as marked, as the tray menu has it
    // Position 0 has a style and a colour but appears once; position 1, with "000" and colour 0,
    // is left out. These are positions, not IDs.
    EXPECT_EQ(MarkedPositions(bookmarks), (QList<int>{0, 2, 3, 4}));
}

TEST(Marks, RecordEditsGoIntoTheChangeAndSkipMissingRecords)
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& item = addRecord(bookmarks, 5, 1, QStringLiteral("010"), 0);
    // Each edit gets a change of its own, because the finished one is moved into Apply and cannot
    // be counted on afterwards.
    const auto apply = [&bookmarks](auto edit) {
        TRecordChange change(QStringLiteral("Marks"));
        EXPECT_TRUE(edit(change));
        bookmarks.History().Apply(std::move(change), 46000.0);
    };

    apply([&](TRecordChange& c) { return ToggleRecordStyle(c, bookmarks, 5, TMarkFlag::Bold); });
    EXPECT_EQ(item.vsStyle, QStringLiteral("110"));
    apply([&](TRecordChange& c) { return SetRecordColor(c, bookmarks, 5, 0x123456); });
    EXPECT_EQ(item.vsColor, 0x123456);
    apply([&](TRecordChange& c) { return ClearRecordMarks(c, bookmarks, 5); });
    EXPECT_EQ(item.vsStyle, QStringLiteral("000"));
    EXPECT_EQ(item.vsColor, 0);

    // An unknown ID returns false and adds nothing, so one change can serve the three calls and
    // still be empty.
    TRecordChange none;
    EXPECT_FALSE(ToggleRecordStyle(none, bookmarks, 99, TMarkFlag::Bold));
    EXPECT_FALSE(SetRecordColor(none, bookmarks, 99, 1));
    EXPECT_FALSE(ClearRecordMarks(none, bookmarks, 99));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(bookmarks.MarkCount(), 0);
}

/*
 * Checks the rules between a stored bookmark record and the row shown for it: copying and
 * shortening fields, reading mark styles and colours, choosing a status image, judging the
 * password gate and sorting rows. The tests call plain functions on values built by hand, with no
 * window. For sorting, one helper numbers rows from 1 in the order given and another reads the IDs
 * back, so each expected order is a list of starting positions. The last test changes the
 * process-wide code page and has to put it back.
 */
#include "mainwindow/category_gate.h"
#include "mainwindow/node_data.h"
#include "mainwindow/row_style.h"
#include "mainwindow/sort_rows.h"
#include "platform/code_page.h"
#include "store/my_bookmark.h"
#include "store/my_bookmark_item.h"
#include "store/password_text.h"
#include "system/status_text.h"

#include <gtest/gtest.h>

TEST(NodeData, CopiesRecordAndShortensLongTexts)
{
    TMyBookmarkItem item;
    item.ID = 17;
    item.IconFile = QStringLiteral("4");
    item.Title = QStringLiteral("Title");
    item.Description = QString(32, u'd');
    // One character over the limit: the first 32 stay and three dots follow, so the shortened text
    // is 35 characters long.
    item.Keywords = QString(33, u'k');
    item.vsColor = 0x0000FF;
    item.vsStyle = QStringLiteral("101");
    item.CanOpen = false;
    item.SiteStatus = 404;

    TNodeData node;
    FillNodeData(node, item);
    EXPECT_EQ(node.ID, 17);
    EXPECT_EQ(node.ImageIndex, 4);
    EXPECT_EQ(node.Description, QString(32, u'd'));  // 32 characters stay whole
    EXPECT_EQ(node.Keywords, QString(32, u'k') + QStringLiteral("..."));
    EXPECT_EQ(node.Color, 0x0000FF);
    EXPECT_EQ(node.vsStyle, QStringLiteral("101"));
    EXPECT_FALSE(node.CanOpen);
    EXPECT_EQ(node.SiteStatus, 404);

    // The same node is filled a second time, so a text that is not a number has to overwrite the
    // earlier 4 with 0.
    item.IconFile = QStringLiteral("icons/x.ico");
    FillNodeData(node, item);
    EXPECT_EQ(node.ImageIndex, 0);
}

TEST(NodeData, MarkStyles)
{
    struct Case {
        const char* style;
        qint32 color;
        bool bold, underline, italic;
        QColor expected;
    };
    // The digits stand for bold, underline and italic in that order, so "011" is underlined and
    // italic. The lowest byte of the colour is red, and colour 0 gives an invalid QColor, meaning
    // no colour of its own.
    const Case cases[] = {
        {"000", 0, false, false, false, QColor()},
        {"100", 0, true, false, false, QColor()},
        {"011", 0x00FF0000, false, true, true, QColor(0, 0, 255)},  // 0x00BBGGRR: blue
        {"11", 0x000000FF, false, false, false, QColor(255, 0, 0)}, // too short: no style
        {"", 0x0000FF00, false, false, false, QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        TNodeData node;
        node.vsStyle = QString::fromLatin1(c.style);
        node.Color = c.color;
        const TMarkStyle style = MarkStyleOf(node);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.underline, c.underline);
        EXPECT_EQ(style.italic, c.italic);
        EXPECT_EQ(style.color, c.expected);
    }
}

TEST(NodeData, StatusImages)
{
    // The pairs 100/101 and 799/800 pin both edges of the range that counts as an answer; inside
    // it, 200 alone is expected as Ok here.
    const std::pair<int, TStatusImage> cases[] = {
        {1971, TStatusImage::Checking}, {200, TStatusImage::Ok},
        {404, TStatusImage::OtherAnswer}, {101, TStatusImage::OtherAnswer},
        {799, TStatusImage::OtherAnswer}, {100, TStatusImage::NoAnswer},
        {800, TStatusImage::NoAnswer}, {-1, TStatusImage::NoAnswer},
        // A check that got no answer is not shown as never checked.
        {-2146697211, TStatusImage::Failed}, {StatusTimedOut, TStatusImage::Failed},
        {StatusHostNotAnswering, TStatusImage::Failed},
    };
    for (const auto& [status, image] : cases)
        EXPECT_EQ(StatusImageOf(status), image) << status;
}

TEST(NodeData, PasswordGate)
{
    auto gate = [](const char* stored, const char* entered) {
        TMyBookmark collection;
        collection.CollectionPassword = QString::fromUtf8(stored);
        return GateStateOf(collection, QString::fromUtf8(entered));
    };
    EXPECT_EQ(gate("", ""), TGateState::NoPassword);
    EXPECT_EQ(gate("   ", ""), TGateState::NoPassword);
    EXPECT_EQ(gate("Secret", ""), TGateState::Locked);
    EXPECT_EQ(gate("Secret", "sECRET"), TGateState::Unlocked);
    // Only A to Z match without regard to case.
    EXPECT_EQ(gate("Ärger", "ärger"), TGateState::Locked);
    // The first letter is the same on both sides and "rger" folds to "RGER", so this opens. Above,
    // the first letters differ and stay different.
    EXPECT_EQ(gate("Ärger", "ÄRGER"), TGateState::Unlocked);

    // A sealed file: locked until it opened, whatever was entered; open once it did.
    TMyBookmark sealed;
    sealed.AwaitsPassword = true;
    EXPECT_EQ(GateStateOf(sealed, QStringLiteral("anything")), TGateState::Locked);
    sealed.AwaitsPassword = false;
    // With a key present and no password awaited, the gate is open even though the entered text is
    // empty.
    sealed.FileKey = TFileKey::Create(TPassword::FromUtf8("pw"), {1, 8192});
    EXPECT_EQ(GateStateOf(sealed, QString()), TGateState::Unlocked);
}

namespace {

std::vector<TNodeData> Rows(std::initializer_list<std::pair<const char*, int>> rows)
{
    std::vector<TNodeData> out;
    int id = 1;
    for (const auto& [title, visits] : rows) {
        TNodeData node;
        node.ID = id++;
        node.Title = QString::fromUtf8(title);
        node.Visits = visits;
        out.push_back(node);
    }
    return out;
}

QList<int> Ids(const std::vector<TNodeData>& rows)
{
    QList<int> ids;
    for (const TNodeData& row : rows)
        ids.append(row.ID);
    return ids;
}

} // namespace

TEST(SortRows, TextFoldsOnlyAsciiLettersAndIsStableBothWays)
{
    // "_" (0x5F) lies between "Z" and "a": folded to upper case, "b" sorts before it.
    auto rows = Rows({{"b", 0}, {"A", 0}, {"_", 0}, {"a", 0}, {"B", 0}});
    // The folded titles are B, A, _, A, B. The two A rows (2, 4) come first, then the B rows (1,
    // 5), then the underscore (3).
    SortRows(rows, 2, true);
    EXPECT_EQ(Ids(rows), (QList<int>{2, 4, 1, 5, 3}));
    // Starts from the ascending result. Merely reversing that would give 3, 5, 1, 4, 2 and swap
    // the equal rows.
    SortRows(rows, 2, false);
    EXPECT_EQ(Ids(rows), (QList<int>{3, 1, 5, 2, 4}));  // equal keys keep their order
}

TEST(SortRows, NumericColumnsAndUnsortableColumns)
{
    auto rows = Rows({{"x", 5}, {"y", -3}, {"z", 5}, {"w", 2147483647}});
    // Replaces the -3 given above. Comparing by subtraction, 5 minus this value would overflow and
    // could put row 2 last.
    rows[1].Visits = std::numeric_limits<qint32>::min();  // no wrap-around of differences
    SortRows(rows, 5, true);
    EXPECT_EQ(Ids(rows), (QList<int>{2, 1, 3, 4}));
    const QList<int> before = Ids(rows);
    SortRows(rows, 0, true);  // the marker column has no key
    EXPECT_EQ(Ids(rows), before);
}

TEST(SortRows, ComparesTheEightBitForm)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    TNodeData a, b;
    a.Title = QStringLiteral("é");   // 0xE9
    b.Title = QStringLiteral("z");   // 0x7A
    // The bytes have to compare as unsigned: read as a signed char, 0xE9 is -23 and would sort
    // before "z".
    EXPECT_GT(CompareRows(a, b, 2), 0);
    a.Title = QStringLiteral("ÉCOLE");
    b.Title = QStringLiteral("école");  // É and é differ: only A-Z fold
    EXPECT_NE(CompareRows(a, b, 2), 0);
    // The setting belongs to the whole process, so the code page chosen above would otherwise
    // reach later tests.
    SetSystemCodePage({});
}

/*
 * Checks the rules for notices and for placing windows without opening a window: how long texts
 * are cut, how titles get the program title, and when a window position is pulled to the edge of
 * the work area.
 */
#include "mainwindow/notice_text.h"
#include "mainwindow/window_mode_snap.h"

#include <gtest/gtest.h>

// A cut text keeps 250 characters and gets a blank and three dots, 254 in all. So 255 characters
// pass unchanged, while 256 come out shorter than that.
TEST(NoticeRules, TextsOf256CharactersOrMoreAreCut)
{
    const struct {
        int length;
        int expected;
        bool cut;
    } cases[] = {{0, 0, false}, {255, 255, false}, {256, 254, true}, {1000, 254, true}};
    for (const auto& c : cases) {
        const QString text = NoticeText(QString(c.length, QLatin1Char('x')));
        EXPECT_EQ(text.size(), c.expected) << c.length;
        EXPECT_EQ(text.endsWith(QStringLiteral("x ...")), c.cut) << c.length;
    }
}

// The prefix is left out when the title already begins with the program title in exactly that
// case. The length limit applies to the finished title, prefix included.
TEST(NoticeRules, TitlesCarryTheProgramTitleOnce)
{
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Error", "TW Linkhoard - Error"},
        {">>", "TW Linkhoard - >>"},
        {"", "TW Linkhoard - "},
        {"TW Linkhoard - Error", "TW Linkhoard - Error"},
        {"TW Linkhoard", "TW Linkhoard"},
        {"tw linkhoard", "TW Linkhoard - tw linkhoard"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeTitle(QString::fromLatin1(c.title)), QString::fromLatin1(c.shown)) << c.title;
    EXPECT_EQ(NoticeTitle(QString(100, QLatin1Char('t'))).size(), NoticeTitleLimit);
}

// Only the position changes, not the size. Right and bottom edges are reckoned as x + width and y
// + height, not with QRect::right(), which is one less: 615 + 400 = 1015 lies 9 short of 1024 and
// snaps, 613 + 400 = 1013 lies 11 short and stays.
TEST(EdgeSnapping, EdgesWithinTenPixelsArePulledFlush)
{
    const QRect area(0, 0, 1024, 738);
    const struct {
        QRect bounds;
        QPoint expected;
    } cases[] = {
        {{300, 200, 400, 300}, {300, 200}},  // far from every edge
        {{10, 200, 400, 300}, {0, 200}},     // left, exactly 10
        {{11, 200, 400, 300}, {11, 200}},    // left, 11 stays
        {{-8, -5, 400, 300}, {0, 0}},        // past the top-left corner
        {{615, 200, 400, 300}, {624, 200}},  // right: 1024 - 400 = 624, 9 away
        {{300, 440, 400, 300}, {300, 438}},  // bottom: 738 - 300 = 438
        {{613, 200, 400, 300}, {613, 200}},  // right, 11 away
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapToWorkArea(c.bounds, area), c.expected) << c.bounds.x() << "," << c.bounds.y();
    // A work area that does not start at the origin (a panel on the left or top).
    EXPECT_EQ(SnapToWorkArea({45, 30, 200, 300}, {40, 24, 900, 700}), QPoint(40, 24));
}

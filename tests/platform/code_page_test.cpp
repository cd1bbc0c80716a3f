/*
 * Checks conversion between QString and the system code page. The chosen page stays in force for
 * later calls, so the test ends by choosing the default again.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, SwitchesToSingleByteAndBack)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    EXPECT_TRUE(SystemCodePageIsSingleByte());
    // The Cyrillic letter U+0441 is the byte 0xF1 in windows-1251.
    EXPECT_EQ(ToSystemCodePage(QString::fromUtf8("ba\u0441kup")), QByteArray("ba\xf1kup"));
    EXPECT_EQ(FromSystemCodePage("\xf1"), QString(QChar(0x0441)));
    // A character the code page cannot hold does not survive the trip.
    EXPECT_NE(ThroughSystemCodePage(QString(QChar(0x00e9))), QString(QChar(0x00e9)));

    EXPECT_FALSE(SetSystemCodePage("no-such-code-page"));
    ASSERT_TRUE(SetSystemCodePage({}));
    EXPECT_EQ(ThroughSystemCodePage(QString(QChar(0x00e9))), QString(QChar(0x00e9)));
}

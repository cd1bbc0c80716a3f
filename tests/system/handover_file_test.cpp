/*
 * Tests the small text file that carries a page's title and address from one program to another.
 * Parsing is checked on bytes in memory, while taking and writing use files in the isolated home.
 * The written form, two lines ending in CR LF, is one that the parser cases accept.
 */
#include "system/handover_file.h"

#include "platform/code_page.h"
#include "support/isolated_home.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(HandOverFileTest, LinesGiveTitleAndAddress)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // No value means that the text had no such line; an empty string means that the line was
        // there but empty.
        std::optional<QString> title;
        std::optional<QString> url;
    };
    const QString address = QStringLiteral("http://example.org/a?b=c");
    // A single line counts as the address, not as the title. In the last case the tab, escape and
    // bell characters go, but the printable \"[2J\" after the escape stays.
    const Case cases[] = {
        {"two lines, CR LF", "My page\r\nhttp://example.org/a?b=c\r\n", QStringLiteral("My page"), address},
        {"two lines, LF, no last line end", "My page\nhttp://example.org/a?b=c", QStringLiteral("My page"), address},
        {"extra lines ignored", "T\nhttp://example.org/a?b=c\nmore\n", QStringLiteral("T"), address},
        {"one line: the address only", "http://example.org/a?b=c\r\n", std::nullopt, address},
        {"empty title line", "\r\nhttp://example.org/a?b=c\r\n", QString(), address},
        {"empty file", "", std::nullopt, std::nullopt},
        {"control characters dropped", "My\tpage\x1b[2J\r\nhttp://example.org/a?b=c\x07\r\n", QStringLiteral("Mypage[2J"),
         address},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THandOverPage page = ParseHandOverText(c.bytes);
        EXPECT_EQ(page.Title, c.title);
        EXPECT_EQ(page.URL, c.url);
    }
}

TEST(HandOverFileTest, TitleIsReadInTheSystemCodePage)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    // In windows-1251 each of the six title bytes is one Cyrillic letter; the first, CF, is
    // U+041F.
    const THandOverPage page = ParseHandOverText(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\nhttp://x.org/\r\n"));
    // Ends the use of windows-1251 before later tests parse anything.
    SetSystemCodePage({});
    EXPECT_EQ(page.Title, QString::fromUtf8("\u041F\u0440\u0438\u0432\u0435\u0442"));
}

TEST(HandOverFileTest, TakingReadsThenDeletes)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/linkhoard.tmp");
    // A missing file and an empty path both give no value instead of an error.
    EXPECT_FALSE(TakeHandOverFile(path).has_value());
    EXPECT_FALSE(TakeHandOverFile(QString()).has_value());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Title\r\nhttp://example.org/\r\n");
    file.close();
    const std::optional<THandOverPage> page = TakeHandOverFile(path);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->URL, QStringLiteral("http://example.org/"));
    // The file must be gone after reading, or the same page could be taken a second time.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(HandOverFileTest, WrittenOwnerOnlyAsTwoLinesThatReadBack)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/new/folder/linkhoard.tmp");
    // The folders don't exist yet, so writing has to create them. A line break left in the title
    // would push the address to the third line, so it is dropped: \"Two\\nlines\" becomes
    // \"Twolines\".
    WriteHandOverFile(path, QStringLiteral("Two\nlines"), QStringLiteral("http://example.org/"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Twolines\r\nhttp://example.org/\r\n"));
    // The mask keeps the read and write rights of group and others; none of them may be set.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(HandOverFileTest, PathLiesInTheConfigurationFolder)
{
    EXPECT_EQ(HandOverFilePath(QStringLiteral("/home/u/.local/share")),
              QStringLiteral("/home/u/.local/share/TW Linkhoard/config/linkhoard.tmp"));
    // A slash at the end of the data folder must not be doubled in the result.
    EXPECT_EQ(HandOverFilePath(QStringLiteral("/data/")), QStringLiteral("/data/TW Linkhoard/config/linkhoard.tmp"));
}

} // namespace

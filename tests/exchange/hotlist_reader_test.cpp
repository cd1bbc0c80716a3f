/*
 * Feeds hotlist text to ParseHotlist, and files to ReadHotlist, and compares the resulting tree
 * with a one-line text. Most cases are tables of input and expected shape, covering encodings, the
 * nesting of #FOLDER, #URL and "-" lines, and which attribute lines count. The rest check that
 * bytes which are not UTF-8 follow the system code page, and that an unreadable file raises a
 * TImportError. That error must carry both the path and the reason.
 */
#include "exchange/hotlist_reader.h"

#include "exchange/import_error.h"
#include "import_tree_text.h"
#include "platform/code_page.h"
#include "support/fixture_files.h"
#include "support/isolated_home.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using lhtest::TreeText;

const QByteArray kHeader = "Opera Hotlist version 2.0\r\nOptions: encoding = utf8, version=3\r\n\r\n";

// WriteBom puts the byte-order mark in front of the text: FF FE for little-endian, FE FF for
// big-endian.
QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

TEST(HotlistReader, ReadsFoldersLinksAndTheirAttributes)
{
    // The two "-" lines in a row close Inner and then Work, so Trash and Top land directly below
    // the top folder. Trash has its own marker attribute but is expected as an ordinary empty
    // folder, and the link without a NAME gets the title "undefined".
    const QString text = QString::fromUtf8(kHeader) + QStringLiteral(
        "#FOLDER\r\n\tID=1\r\n\tNAME=Work\r\n\tCREATED=1100000000\r\n\r\n"
        "#URL\r\n\tID=2\r\n\tNAME=Caf\u00E9 \u041C\u0438\u0440\r\n\tURL=https://a.example/?q=1&r=2\r\n"
        "\tDESCRIPTION=Lunch place\r\n\tSHORT NAME=cafe\r\n\r\n"
        "#FOLDER\r\n\tNAME=Inner\r\n\r\n#URL\r\n\tURL=https://b.example/\r\n\r\n-\r\n"
        "-\r\n\r\n"
        "#FOLDER\r\n\tNAME=Trash\r\n\tTRASH FOLDER=YES\r\n\r\n-\r\n\r\n"
        "#URL\r\n\tNAME=Top\r\n\tURL=https://c.example/\r\n\r\n");
    const QString expected = QStringLiteral(
        "Opera HotList{Work/0{Caf\u00E9 \u041C\u0438\u0440<https://a.example/?q=1&r=2>#Lunch place/0, "
        "Inner/0{undefined<https://b.example/>/0}}, Trash/0{}, Top<https://c.example/>/0}");

    // The header line says utf8 in all four encodings, so the UTF-16 cases also show that this
    // line does not decide how the bytes are decoded.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without a byte-order mark", text.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 little-endian", Utf16(text, QStringConverter::Utf16LE)},
        {"UTF-16 big-endian", Utf16(text, QStringConverter::Utf16BE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeText(ParseHotlist(c.bytes)), expected);
    }
}

TEST(HotlistReader, StructureRules)
{
    // In the tabs case "\tNA\tME\t=  Tabbed  " loses its tabs and the blanks at its ends, leaving
    // "NAME=  Tabbed"; the blanks after the equals sign are inside the line and stay in the title.
    // "name" and "NAME " with a blank are other names and set nothing.
    const struct {
        const char* name;
        QByteArray text;
        const char* expected;
    } cases[] = {
        {"the end of the text closes the open link and folders",
         "#FOLDER\nNAME=A\n\n#FOLDER\nNAME=B\n\n#URL\nNAME=L\nURL=u",
         "Opera HotList{A/0{B/0{L<u>/0}}}"},
        {"a stray - at the outermost level closes nothing",
         "-\n#FOLDER\nNAME=A\n\n-\n-\n#URL\nNAME=L\n\n-\n#URL\nNAME=M\n\n",
         "Opera HotList{A/0{}, L<>/0, M<>/0}"},
        {"a short name after NAME keeps the title from NAME",
         "#URL\nNAME=Long title\nSHORT NAME=short\nURL=u\n\n",
         "Opera HotList{Long title<u>/0}"},
        {"an item without NAME stays undefined",
         "#FOLDER\nID=3\n\n#URL\nURL=u\n\n-\n",
         "Opera HotList{undefined/0{undefined<u>/0}}"},
        {"names are exact, tabs go anywhere, blanks at the ends go",
         "  #URL  \n name=x\nNAME =y\n\tNA\tME\t=  Tabbed  \nURL\t=u\n\n",
         "Opera HotList{  Tabbed<u>/0}"},
        {"lines outside items and attribute-like header lines are ignored",
         "Opera Hotlist version 2.0\nNAME=Header\nURL=h\n\n#URL\nNAME=L\n\n",
         "Opera HotList{L<>/0}"},
        {"a text without items gives the top folder alone", "Opera Hotlist version 2.0\n", "Opera HotList{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeText(ParseHotlist(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(HotlistReader, BytesThatAreNotUtf8AreReadInTheSystemCodePage)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    // CC opens a two-byte sequence in UTF-8 but E8 cannot continue one, so this text is not valid
    // UTF-8. In windows-1251 the three bytes are the letters expected below.
    const TImportedNode top = ParseHotlist("#URL\nNAME=\xCC\xE8\xF0\nURL=u\n\n");
    // Comes before the size check because a failing ASSERT_EQ leaves the test at once; further
    // down, this call could be skipped and windows-1251 would stay set for later tests.
    SetSystemCodePage({});
    ASSERT_EQ(top.Children.size(), 1u);
    EXPECT_EQ(top.Children[0].Title, QStringLiteral("\u041C\u0438\u0440"));
}

TEST(HotlistReader, AFileThatCannotBeReadThrowsNamingTheFileAndTheReason)
{
    const QString folder = lhtest::currentHome().root();
    lhtest::WriteFixtureFile(folder + QStringLiteral("/empty.adr"), {});
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {folder + QStringLiteral("/missing.adr"), "No such file"},
        {folder, "folder"},
        {folder + QStringLiteral("/empty.adr"), "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // ADD_FAILURE does not leave the test, so the remaining paths are still tried after one
        // that raises no error.
        try {
            ReadHotlist(c.path);
            ADD_FAILURE() << "no error";
        } catch (const TImportError& error) {
            EXPECT_TRUE(error.Message().contains(c.path));
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.reason), Qt::CaseInsensitive)) << error.what();
        }
    }
}

TEST(HotlistReader, ReadsAFile)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/opera6.adr");
    // The file stops right after the URL line, with no blank line to end the link.
    lhtest::WriteFixtureFile(path, kHeader + "#URL\r\n\tNAME=A\r\n\tURL=https://a.example/\r\n");
    EXPECT_EQ(TreeText(ReadHotlist(path)), QStringLiteral("Opera HotList{A<https://a.example/>/0}"));
}

} // namespace

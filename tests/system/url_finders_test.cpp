/*
 * Collects web addresses from text and from files into a QStringList. The two finders treat the
 * list differently: FindUrlsInText replaces its contents once the text holds the start of an
 * address, while FindUrlsInFile appends to what is there. They also differ in what counts as an
 * address and as a duplicate, so a row that holds for one cannot simply be moved to the other.
 * Files are written below the test's own home folder.
 */
#include "system/url_finders.h"

#include "platform/code_page.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A failed write is recorded with ADD_FAILURE, as the fatal assertions cannot be used in a
// function that returns a value; the path is returned all the same. The file is closed on return,
// so the caller can read it at once.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(lhtest::currentHome().root()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(FindUrlsInText, Cases)
{
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"see http://example.com/a and (HTTP://EXAMPLE.COM/A)", {"http://example.com/a"}},
        // Sentence punctuation and unopened brackets or quotes after an address are not
        // part of it; ftp:// and www. start an address at the start of a word.
        {"one http://one.example/a. two http://two.example/path, three www.three.example/x; "
         "four ftp://four.example/f.txt!",
         {"http://one.example/a", "http://two.example/path", "http://www.three.example/x",
          "ftp://four.example/f.txt"}},
        {"(see http://w.example/Foo_(bar)) or http://q.example/?a=b?! and “http://c.example/”",
         {"http://w.example/Foo_(bar)", "http://q.example/?a=b", "http://c.example/"}},
        {"[link](http://md.example/page): http://ok.example/a.b.c... http://x.example/it's",
         {"http://md.example/page", "http://ok.example/a.b.c", "http://x.example/it"}},
        {"sftp://no.example awww.no.example wwwx.no www. http:", {}},
        {"<a href=\"https://x.org/p?q=1\">x</a>", {"https://x.org/p?q=1"}},
        {"[http://a.com]{http://b.com}'http://c.com'", {"http://a.com", "http://b.com", "http://c.com"}},
        {"line\r\nhttp://a.com\thttp://b.com", {"http://a.com", "http://b.com"}},
        // Candidates need "://" and a dot; text before "http" in a word is dropped.
        {"http://localhost httpd.conf xhttp://d.com", {"http://d.com"}},
        {"http://a.com/?u=http://b.com", {"http://a.com/?u=http://b.com"}},
        {"only HTTP mentioned", {}},
    };
    for (const auto& c : cases) {
        // The old entry must be gone even when nothing is found: "only HTTP mentioned" contains a
        // possible start, and that is enough to empty the list.
        QStringList list{"previous"};
        FindUrlsInText(QString::fromUtf8(c.text), list);
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

TEST(FindUrlsInText, TextWithoutAnAddressStartLeavesListAlone)
{
    QStringList list{"kept", "entries"};
    FindUrlsInText(QStringLiteral("files.example.com sftp://x.example example.com/www.a"), list);
    EXPECT_EQ(list, (QStringList{"kept", "entries"}));
}

// Blank texts are skipped, but others are not trimmed, so "alpha " is a new entry beside "Alpha".
// Case is compared letter by letter: STRAßE equals Straße, while STRASSE does not.
TEST(AddUniqueText, SkipsBlankAndCaseInsensitiveDuplicates)
{
    QStringList list;
    for (const char* text : {"Alpha", "  ", "", "ALPHA", "alpha ", "Straße", "STRASSE", "STRAßE"})
        AddUniqueText(QString::fromUtf8(text), list);
    EXPECT_EQ(list, (QStringList{"Alpha", "alpha ", "Straße", "STRASSE"}));
}

TEST(FindUrlsInFile, FindsAddressesLineByLine)
{
    const QString path = WriteFile("links.txt",
        "visit www.example.com today\r\n"
        "www.start-of-line.com is not rewritten\n"
        "<a href=\"HTTP://Upper.example/x\">x</a>\r"
        "(http://paren.example/p) 'http://quoted.example' {http://brace.example}\n"
        "http:// too short, http://a ok, (http://wiki.example/A_(b)), ftp://f.example/x.txt.\n"
        "no scheme here: https:/broken\n"
        "last line http://last.example/end");
    QStringList list{"http://preset.example/"};
    FindUrlsInFile(path, list);
    EXPECT_EQ(list, (QStringList{"http://preset.example/", "http://www.example.com", "http://Upper.example/x",
                                 "http://paren.example/p", "http://quoted.example", "http://brace.example",
                                 "http://a", "http://wiki.example/A_(b)", "ftp://f.example/x.txt",
                                 "http://last.example/end"}));
}

TEST(FindUrlsInFile, SkipsAddressesAnEntryAlreadyBeginsWith)
{
    const QString path = WriteFile("dupes.htm",
        "http://example.com/page http://EXAMPLE.com http://example.com/page/more\n"
        "http://a.com/?u=http://b.com\n");
    QStringList list;
    FindUrlsInFile(path, list);
    EXPECT_EQ(list, (QStringList{"http://example.com/page", "http://example.com/page/more",
                                 "http://a.com/?u=http://b.com", "http://b.com"}));
}

TEST(FindUrlsInFile, ReadsTheSystemCodePage)
{
    // The bytes e4 ee ec are "дом" only in this code page, so the test stops if it cannot be set.
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    const QString path = WriteFile("cp1251.txt", "\xcf\xf0\xe8\xe2\xe5\xf2 http://example.com/\xe4\xee\xec");
    QStringList list;
    FindUrlsInFile(path, list);
    SetSystemCodePage({});
    EXPECT_EQ(list, QStringList{QStringLiteral("http://example.com/дом")});
}

// A missing file and a folder both raise EFileReadError, and the entries already in the list
// survive.
TEST(FindUrlsInFile, UnreadableFileThrowsAndKeepsList)
{
    QStringList list{"kept"};
    EXPECT_THROW(FindUrlsInFile(QDir(lhtest::currentHome().root()).filePath("missing.txt"), list), EFileReadError);
    EXPECT_THROW(FindUrlsInFile(lhtest::currentHome().root(), list), EFileReadError);
    EXPECT_EQ(list, QStringList{"kept"});
}

// The clipboard monitor and drops run these on the window's thread: twenty thousand
// addresses must not take seconds (each new address used to be compared with every one
// before it).
// Their speed is measured by bench/clipboard_offer_bench.
TEST(UrlFinders, TwentyThousandAddressesAreAllFound)
{
    QString text;
    // The number stands before a dot in the host, so no address is the beginning of another and
    // the prefix rule of FindUrlsInFile drops none of them.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("see http://host%1.example.com/page/%1\n").arg(i);
    const QString path = WriteFile("many.txt", text.toUtf8());

    QStringList inText;
    FindUrlsInText(text, inText);
    QStringList inFile;
    FindUrlsInFile(path, inFile);

    EXPECT_EQ(inText.size(), 20000);
    // For plain addresses like these, both finders must agree in content and order.
    EXPECT_EQ(inFile, inText);
    EXPECT_EQ(inText.last(), "http://host19999.example.com/page/19999");
}

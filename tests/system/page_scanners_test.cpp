/*
 * Runs the page scanners over small pieces of HTML and compares each result with a literal. Tables
 * of page and expected text go through ExpectAll, which takes the scanner as a plain function
 * pointer. ExtractPageFields reads title, keywords and description together, so it is held to the
 * answers of the single scanners. The last two tests use the same functions under load: from eight
 * threads on one shared string, and on a page of two million characters against a time limit.
 */
#include "system/page_scanners.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <memory>

#include <vector>

namespace {

// Both strings are UTF-8 bytes. An expected "" covers a missing tag as well as an empty one,
// because the scanners have no separate result for "not found".
struct ScanCase {
    const char* page;
    const char* expected;
};

// EXPECT_EQ does not leave the loop, so one run reports every failing row, each with its page.
void ExpectAll(QString (*scan)(const QString&), const std::vector<ScanCase>& cases)
{
    for (const ScanCase& c : cases) {
        EXPECT_EQ(scan(QString::fromUtf8(c.page)), QString::fromUtf8(c.expected)) << "page: " << c.page;
    }
}

} // namespace

// Tag names match in any case, and entities stay as written. The closing tag has to follow the
// opening one. Line breaks and tabs count as blanks, and runs are shortened by halving: 17 blanks
// go 9, 5, 3, 2, while 16 go 8, 4, 2, 1.
TEST(ExtractPageTitle, Cases)
{
    ExpectAll(ExtractPageTitle, {
        {"<html><title>  Hello\r\n  World </title></html>", "Hello World"},
        {"<TITLE lang=en>News</TITLE>", "News"},
        {"<Title>\tTabbed\ttitle\t</tItLe>", "Tabbed title"},
        {"<title>No closing tag", ""},
        {"no opening</title>", ""},
        {"</title><title>Closing first", ""},
        {"<title></title>", ""},
        {"<title>Fish &amp; Chips</title>", "Fish &amp; Chips"},
        // Everything up to the first ">" of the text is taken for the rest of the tag.
        {"<title>a > b</title>", "b"},
        // Four passes of halving: a run of 16 blanks becomes one, a run of 17 two.
        {"<title>a                b</title>", "a b"},
        {"<title>a                 b</title>", "a  b"},
        // A no-break space is kept at the ends; German sharp s keeps positions intact.
        {"<title>Stra\xc3\x9f" "e\xc2\xa0</title>", "Stra\xc3\x9f" "e\xc2\xa0"},
        {"\xc3\x9f\xc3\x9f<title>Gro\xc3\x9f</title>", "Gro\xc3\x9f"},
        {"", ""},
    });
}

// When several tags match, the last one wins, and the order of name and content does not matter.
// Values may be bare or in double quotes; single quotes give an empty result, as do blanks around
// "=". A "/" that touches a bare value turns into a blank, so content=tail/ reads as "tail " with
// the blank kept.
TEST(ExtractMetaKeywords, Cases)
{
    ExpectAll(ExtractMetaKeywords, {
        {R"(<meta name="keywords" content="one, two">)", "one, two"},
        {R"(<META CONTENT="one, two" NAME="KEYWORDS">)", "one, two"},
        {R"(<meta name=keywords content=bare>)", "bare"},
        {R"(<meta name="keywords" content="first"><meta name="keywords" content="second">)", "second"},
        {R"(<meta name='keywords' content='quoted'>)", ""},
        {"<meta\r\nname=\"keywords\"\r\n\tcontent=\"split\">", "split"},
        {R"(<meta name="keywords" content="xhtml" />)", "xhtml"},
        {R"(<meta name="keywords" content=tail/>)", "tail "},
        {R"(<meta name="keywords">)", ""},
        {R"(<meta name="description" content="not keywords">)", ""},
        {R"(<meta name="keywords" content="never closed")", ""},
        {R"(<meta name = "keywords" content="spaced">)", ""},
        {"", ""},
    });
}

// An apostrophe inside the value comes back as a blank, and a quote that is opened but not closed
// gives an empty description.
TEST(ExtractMetaDescription, Cases)
{
    ExpectAll(ExtractMetaDescription, {
        {R"(<meta name="description" content="Bob's page">)", "Bob s page"},
        {R"(<meta name="keywords" content="k"><meta name="Description" content="d">)", "d"},
        {R"(<meta content="" name="description">)", ""},
        {R"(<meta name="description" content=">)", ""},
    });
}

// Nothing is compared with a literal here: the tables above pin the single scanners, and this test
// ties the combined one to them. A change to the rules of one side alone therefore fails here.
TEST(ExtractPageFields, AgreesWithTheSingleScanners)
{
    const char* const pages[] = {
        "<title>T</title><meta name=\"keywords\" content=\"k\"><meta name=\"description\" content=\"d\">",
        "<TITLE lang=en>News</TITLE><META CONTENT=\"one\" NAME=\"KEYWORDS\"><meta name=description content=Bob's/>",
        "<title>Only a title",
        "\xc3\x9f\xc3\x9f<title>Gro\xc3\x9f</title><meta\r\nname=\"keywords\"\r\n\tcontent=\"split\">",
        "",
    };
    for (const char* page : pages) {
        const QString text = QString::fromUtf8(page);
        const TPageFields fields = ExtractPageFields(text);
        EXPECT_EQ(fields.Title, ExtractPageTitle(text)) << page;
        EXPECT_EQ(fields.Keywords, ExtractMetaKeywords(text)) << page;
        EXPECT_EQ(fields.Description, ExtractMetaDescription(text)) << page;
    }
}

// A title or description taken from a page goes into records and so into the database file;
// a NUL in it once cut the file at its next load.
TEST(ExtractPageFields, ControlCharactersOfThePageStayOutOfItsFields)
{
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // so "\x01c" would be one character. Each "@" marks a place for U+0000.
    QString page = QStringLiteral("<title>a@b\x01" "c</title><meta name=\"description\" content=\"d@e\x7f\">"
                                  "<meta name=\"keywords\" content=\"k\x1b" "w@\">");
    // Puts in the three NULs. The title is then a, NUL, b, U+0001, c, and has to come back as
    // "abc".
    page.replace(u'@', QChar(u'\0'));
    const TPageFields fields = ExtractPageFields(page);
    EXPECT_EQ(fields.Title, "abc");
    EXPECT_EQ(fields.Description, "de");
    EXPECT_EQ(fields.Keywords, "kw");
    EXPECT_EQ(ExtractPageTitle(page), "abc");
    EXPECT_EQ(ExtractMetaDescription(page), "de");
}

// As with the meta tags, the last matching link wins, but a later link without ICON in it does not
// replace an earlier match. Unlike the keywords scanner, this one accepts single quotes around the
// address.
TEST(ExtractIconLink, Cases)
{
    ExpectAll(ExtractIconLink, {
        {R"(<link rel="shortcut icon" href="/favicon.ico" type="image/x-icon">)", "/favicon.ico"},
        {R"(<LINK REL=ICON HREF=img/site.png>)", "img/site.png"},
        {R"(<link rel="icon" href="/a.ico" /><link rel="icon" href="/b.ico" />)", "/b.ico"},
        {R"(<link href="/first.ico" rel="icon"><link rel="stylesheet" href="x.css">)", "/first.ico"},
        // Any mention of ICON counts, even in an unrelated address.
        {R"(<link rel="stylesheet" href="/icons.css">)", "/icons.css"},
        {R"(<link rel="icon">)", ""},
        {R"(<link rel='icon' href='single.ico'>)", "single.ico"},
        {"<p>no links</p>", ""},
    });
}

// Eight threads make 200 rounds of four scans each, 6400 scans of one QString. Mutable state
// shared between calls of a scanner could show up here as a wrong value.
TEST(PageScanners, RunSideBySideOnWorkerThreads)
{
    const QString page = QStringLiteral(
        "<title>T</title><meta name=\"keywords\" content=\"k\"><meta name=\"description\" content=\"d\">"
        "<link rel=\"icon\" href=\"/i.ico\">");
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<int> failures{0};
    for (int i = 0; i < 8; ++i) {
        // The lambda holds page and failures by reference, so both must outlive the threads.
        // Workers only raise the atomic counter; the one assertion is made on the main thread.
        threads.emplace_back(QThread::create([&] {
            for (int round = 0; round < 200; ++round) {
                if (ExtractPageTitle(page) != u"T" || ExtractMetaKeywords(page) != u"k"
                    || ExtractMetaDescription(page) != u"d" || ExtractIconLink(page) != u"/i.ico")
                    ++failures;
            }
        }));
        threads.back()->start();
    }
    // Waiting has to come before the counter is read and before the vector is destroyed, since Qt
    // aborts the program when a QThread object is destroyed while still running.
    for (auto& thread : threads)
        thread->wait();
    EXPECT_EQ(failures.load(), 0);
}

// Many tag openings that all reach one ">" at the very end: each used to be scanned to that
// ">" again, which took minutes on a page of a few megabytes. The last opening is the tag.
TEST(PageScanners, ManyOpeningsBeforeOneCloseScanInLinearTime)
{
    const struct {
        const char* opening;
        QString (*scan)(const QString&);
        const char* expected;
    } cases[] = {
        {"<meta name=keywords content=k ", ExtractMetaKeywords, "k"},
        {"<meta name=description content=d ", ExtractMetaDescription, "d"},
        {"<link rel=icon href=/i.ico ", ExtractIconLink, "/i.ico"},
    };
    for (const auto& c : cases) {
        const QString opening = QString::fromLatin1(c.opening);
        QString page;
        // A meta keywords opening has 30 characters, so the loop stops after 69906 copies, just
        // past 2097152 characters. The blank at the end of each opening closes its bare value
        // before the next "<".
        while (page.size() < 2 * 1024 * 1024)
            page += opening;
        page += u'>';
        QElapsedTimer timer;
        timer.start();
        const QString value = c.scan(page);
        // The timer starts once the page is built, so only the scan counts. Reading on to the end
        // from each of 69906 openings would touch about 73 billion characters, far beyond three
        // seconds.
        EXPECT_LT(timer.elapsed(), 3000) << c.opening;
        EXPECT_EQ(value, QString::fromLatin1(c.expected)) << c.opening;
    }
}

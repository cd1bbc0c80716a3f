#include "web/html_parser.h"

#include <gtest/gtest.h>

namespace {

// Records every event of a run as "kind:text", in order.
struct Recorder {
    THTMLParser parser;
    QStringList events;

    Recorder()
    {
        const auto record = [this](const char* kind) {
            return [this, kind](THTMLParser& sender, const QString& text) {
                EXPECT_EQ(&sender, &parser);
                events << QString::fromLatin1(kind) + u':' + text;
            };
        };
        parser.OnFoundText = record("text");
        parser.OnFoundTag = record("tag");
        parser.OnFoundComment = record("comment");
        parser.OnFoundHyperlink = record("link");
    }

    QStringList run(const QStringList& lines)
    {
        events.clear();
        parser.SetHTML(lines);
        parser.Execute();
        return events;
    }
};

} // namespace

TEST(HTMLParserScanner, EventsFollowTheScannerRules)
{
    struct Case {
        QStringList lines;
        QStringList events;
    };
    const Case cases[] = {
        // Text after the last tag is never reported.
        {{"before<b>bold</b>after"}, {"text:before", "tag:b", "text:bold", "tag:/b"}},
        // Line ends add nothing, to text or to tags.
        {{"one", "two<b", "r>x<p>"}, {"text:onetwo", "tag:br", "text:x", "tag:p"}},
        // The first ">" ends a tag even inside quotes; a stray ">" outside is text.
        {{R"(<p title="a>b">c<p>)"}, {R"(tag:p title="a)", R"(text:b">c)", "tag:p"}},
        // A "<" inside a tag starts it anew.
        {{"<a <b>x<i>"}, {"tag:b", "text:x", "tag:i"}},
        {{"<>"}, {"tag:"}},
        // Comments: words between "<!-- " and " -->"; no tag event; a tight comment is silent.
        {{"<!-- note here -->x<p>"}, {"comment:note here", "text:x", "tag:p"}},
        {{"<!--tight-->x<p>"}, {"text:x", "tag:p"}},
        {{"<!-- a > b --><p>"}, {"comment:", "text: b -->", "tag:p"}},
        // An unclosed tag at the end is dropped with its link.
        {{"text<a href=\"x.htm\""}, {"text:text"}},
        // Title text goes to the title, not to the text event.
        {{"<title>T</title>body<p>"}, {"tag:title", "tag:/title", "text:body", "tag:p"}},
        {{R"(<a href="news://host/x">)"}, {R"(tag:a href="news://host/x")", "link:news://host/x"}},
    };
    Recorder recorder;
    for (const Case& c : cases)
        EXPECT_EQ(recorder.run(c.lines), c.events) << c.lines.join(u'\n').toStdString();
}

TEST(HTMLParserScanner, TitleCapture)
{
    struct Case {
        QStringList lines;
        const char* title;
    };
    const Case cases[] = {
        {{"<html><title>Hello", "World</title>"}, "HelloWorld"},
        {{"<TITLE>Caps</Title >"}, "Caps"},
        // Each text run replaces the buffer, tags inside are kept as written.
        {{"<title>Hello <b>World</b></title>"}, "World</b>"},
        {{"<title><i>only</i></title>"}, "only</i>"},
        {{"<title>A<br></title>"}, "A<br>"},
        {{"<title></title>"}, ""},
    };
    for (const Case& c : cases) {
        THTMLParser parser;
        parser.SetHTML(c.lines);
        parser.Execute();
        EXPECT_EQ(parser.Parsed().Title, QString::fromUtf8(c.title)) << c.lines.join(u'\n').toStdString();
    }
}

TEST(HTMLParserScanner, MetaKeywordAndDescription)
{
    THTMLParser parser;
    parser.SetHTML({R"(<meta name="keywords" content="plural">)", R"(<META NAME="Description" CONTENT="About">)"});
    parser.Execute();
    EXPECT_EQ(parser.Parsed().Keyword, "");
    EXPECT_EQ(parser.Parsed().Description, "About");

    parser.SetHTML({R"(<meta name="Keyword" content="one, two">)", "<meta name=description content=x>"});
    parser.Execute();
    EXPECT_EQ(parser.Parsed().Keyword, "one, two");
    // Unquoted: the name reads "description " and matches nothing; the old value stays.
    EXPECT_EQ(parser.Parsed().Description, "About");
}

TEST(HTMLParserScanner, SecondRunKeepsOnlyItsOwnLinks)
{
    THTMLParser parser;
    parser.SetHTML({"<title>First</title>", R"(<a href="http://a/x.htm"><img src="a.gif"><a href="mailto:x@y">)",
                    R"(<frame src="f.htm"><a href="s.php">)"});
    parser.Execute();
    ASSERT_EQ(parser.Parsed().Hyperlinks.size(), 3);

    parser.SetHTML({R"(<a href="b.htm">)"});
    parser.Execute();
    const TParsed& parsed = parser.Parsed();
    EXPECT_EQ(parsed.Hyperlinks, QStringList{"b.htm"});
    EXPECT_EQ(parsed.HTML.Local, QStringList{"b.htm"});
    EXPECT_EQ(parsed.Locallinks, QStringList{"b.htm"});
    for (const QStringList* list : {&parsed.HTML.Remote, &parsed.HTTPlinks, &parsed.Images, &parsed.EMails,
                                    &parsed.FramePages, &parsed.PHP.Local})
        EXPECT_TRUE(list->isEmpty());
    // A page without a title leaves the previous one.
    EXPECT_EQ(parsed.Title, "First");
}

TEST(HTMLParserScanner, UnclosedTitleDoesNotLeakIntoNextRun)
{
    THTMLParser parser;
    parser.SetHTML({"<title>never closed"});
    parser.Execute();

    Recorder recorder;
    recorder.parser.SetHTML({"<title>never closed"});
    recorder.parser.Execute();
    EXPECT_EQ(recorder.run({R"(<a href="x.htm">)", "<title>Next</title>"}),
              (QStringList{R"(tag:a href="x.htm")", "tag:title", "tag:/title"}));
    EXPECT_EQ(recorder.parser.Parsed().Hyperlinks, QStringList{"x.htm"});
    EXPECT_EQ(recorder.parser.Parsed().Title, "Next");
}

TEST(HTMLParserScanner, ProgressOncePerCharacterOfNonEmptyLines)
{
    THTMLParser parser;
    QList<std::pair<int, int>> calls;
    parser.OnParsing = [&](THTMLParser&, int lines, int total) { calls.append({lines, total}); };
    parser.SetHTML({"ab", "", "<"});
    parser.Execute();
    EXPECT_EQ(calls, (QList<std::pair<int, int>>{{1, 3}, {1, 3}, {3, 3}}));
}

TEST(HTMLParserScanner, PageTextSplitsAtEveryLineBreak)
{
    THTMLParser parser;
    parser.SetHTMLText("a\r\nb\nc\rd\n\ne\n");
    EXPECT_EQ(parser.HTML(), (QStringList{"a", "b", "c", "d", "", "e"}));
    parser.SetHTMLText({});
    EXPECT_TRUE(parser.HTML().isEmpty());
}

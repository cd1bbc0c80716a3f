#include "exchange/export_error.h"
#include "exchange/export_run.h"
#include "exchange/html_escape.h"
#include "exchange/export_fixture.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

using namespace lhtest;

namespace {

QByteArray Export(const TMyBookmark& c, TExportFormat format, std::optional<qint32> category = std::nullopt)
{
    TExportRequest request = FixedRequest(format);
    request.CategoryID = category;
    return ExportBytes(c, request);
}

} // namespace

TEST(ExportWriters, EachFileFormatWritesTheSmallTree)
{
    TMyBookmark c;
    FillSmallTree(c);
    const struct {
        TExportFormat format;
        const char* expected;
    } cases[] = {
        {TExportFormat::Netscape, R"(<!DOCTYPE NETSCAPE-Bookmark-file-1>

<!-- This is an automatically generated file.

It will be read and overwritten.

Do Not Edit! -->

<meta HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">

<title>My Bookmarks</title>

<h1>My Bookmarks</h1>

 <dt><h3>Cat</h3>
 <dl><p>

  <dt><a href="https://site.example/">Site</a>

  <dt><h3>Sub</h3>
  <dl><p>


  </dl><p>

 </dl><p>
)"},
        {TExportFormat::MsnFavorites, R"(<?xml version="1.0" encoding="utf-8"?>

<favorites>

 <favfolder title="Cat">

  <favorite lv="" vc="0">

   <title>Site</title>

   <href>https://site.example/</href>

   <created></created>

  </favorite>

  <favfolder title="Sub">


  </favfolder> 

 </favfolder> 
</favorites>

)"},
        {TExportFormat::Opera, "Opera Hotlist version 2.0\n"
                               "Options: encoding = utf8, version=3\n"
                               "#FOLDER\n\tID=11\n\tNAME=Trash\n\tTRASH FOLDER=YES\n-\n"
                               "#FOLDER\n\tID=13\n\tNAME=Cat\n\n"
                               "#URL\n\tID=14\n\tNAME=Site\n\tURL=https://site.example/\n\n"
                               "#FOLDER\n\tID=16\n\tNAME=Sub\n\n"
                               "\n-\n\n"
                               "\n-\n\n"},
        {TExportFormat::PlainText, R"(TW Linkhoard 2.4.2.0

 Cat
  Site
    https://site.example/
        Note

  Sub


)"},
        {TExportFormat::Spreadsheet,
         R"(Level,Title,URL,Notes,Keywords,Created,Modified,Visited,Login,Password,Rating,Visits,SiteStatus

0,Cat
0,"Site","https://site.example/","Note","kw","02/01/2026 03:04","03/02/2026 04:05","04/03/2026 05:06","me","pw",3,4,200
1,Sub


)"},
        {TExportFormat::Xml, R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Exported from TW Linkhoard 2.4.2.0 15/12/2026 10:30 --> 
<bookmarks>

 <folder title="Cat">

  <bookmark title="Site">

   <href>https://site.example/</href>

   <notes>Note</notes>

   <keywords>kw</keywords>

   <created>02/01/2026 03:04</created>

   <modified>03/02/2026 04:05</modified>

   <visited>04/03/2026 05:06</visited>

   <login>me</login>

   <password>pw</password>

   <rating>3</rating>

   <visits>4</visits>

   <status>200</status>

  </bookmark>

  <folder title="Sub">


  </folder> 

 </folder> 
</bookmarks>

)"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Export(c, test.format), WithCrLf(test.expected)) << ExportFormatInfo(test.format).CliName;
}

TEST(ExportWriters, BookmarksComeBeforeSubCategoriesAndOnlyTheTreeFromTheTopIsWritten)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Top");
    AddRecord(c, 3, 0, 1, "Sub");           // written after the two bookmarks below
    AddRecord(c, 5, 1, 1, "A", "https://a.example/");
    AddRecord(c, 7, 1, 3, "Deep", "https://deep.example/");
    AddRecord(c, 9, 1, 1, "B", "https://b.example/");
    AddRecord(c, 11, 1, 1, "Gone", "https://gone.example/").Deleted = true;
    AddRecord(c, 13, 0, 1, "Deleted category").Deleted = true;
    AddRecord(c, 15, 1, 13, "Inside a deleted category", "https://x.example/");
    AddRecord(c, 17, 1, -1, "Loose bookmark", "https://loose.example/");
    AddRecord(c, 19, 0, 99, "Orphan");
    AddRecord(c, 21, 0, 21, "Own parent");
    AddRecord(c, 23, 0, 25, "Loop A");
    AddRecord(c, 25, 0, 23, "Loop B");

    const QByteArray text = Export(c, TExportFormat::PlainText);
    EXPECT_EQ(text.toStdString(), WithCrLf(R"(TW Linkhoard 2.4.2.0

 Top
  A
    https://a.example/
        

  B
    https://b.example/
        

  Sub
    Deep
        https://deep.example/
                



)").toStdString());

    // Only the chosen category, at level 0, even from deep in the tree.
    EXPECT_TRUE(Export(c, TExportFormat::PlainText, 3).endsWith(WithCrLf("\n Sub\n  Deep\n    https://deep.example/\n        \n\n\n")));
    // A loop of parents ends: each category is entered once.
    EXPECT_EQ(Export(c, TExportFormat::PlainText, 23).count("Loop"), 2);
    EXPECT_THROW(Export(c, TExportFormat::PlainText, 5), TExportError) << "a bookmark is no category";
    EXPECT_THROW(Export(c, TExportFormat::PlainText, 13), TExportError) << "deleted";
    EXPECT_THROW(Export(c, TExportFormat::PlainText, 404), TExportError);
}

TEST(ExportWriters, AnEmptyCollectionWritesOnlyPrologueAndEpilogue)
{
    TMyBookmark c;
    AddRecord(c, 1, 1, -1, "Loose", "https://loose.example/");
    EXPECT_EQ(Export(c, TExportFormat::MsnFavorites),
              WithCrLf("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<favorites>\n\n</favorites>\n\n"));
}

TEST(ExportWriters, HtmlEscapeReplacesMarkupEverywhereAndTheNamedSignsOnlyInHtml)
{
    const QString all = QString::fromUtf8("&<>\"©®™«»§¶µ±\u00ADª¬¹²³¼½¾£¤¥€“”");
    EXPECT_EQ(HtmlEscape(all),
              "&amp;&lt;&gt;&quot;&copy;&reg;&#153;&laquo;&raquo;&sect;&para;&micro;&plusmn;&shy;&ordf;&not;"
              "&sup1;&sup2;&sup3;&frac14;&frac12;&frac34;&pound;&curren;&yen;&euro;&ldquo;&rdquo;");
    EXPECT_EQ(HtmlEscape(all, TEscapeSet::Xml), "&amp;&lt;&gt;&quot;" + all.mid(4));
    EXPECT_EQ(HtmlEscape(QString::fromUtf8("plain 'text' ü – ‘x’")), QString::fromUtf8("plain 'text' ü – ‘x’"));
}

TEST(ExportWriters, TitlesAreEscapedOnlyWhereTheFormatIsMarkup)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, QString::fromUtf8("Tom & Jerry ©"));
    AddRecord(c, 3, 1, 1, QString::fromUtf8("<b>Q&A</b> ©"), "https://q.example/?a=1&b=2");
    const struct {
        TExportFormat format;
        const char* present;
    } cases[] = {
        {TExportFormat::Netscape, "<dt><h3>Tom &amp; Jerry &copy;</h3>"},
        {TExportFormat::Netscape, "<a href=\"https://q.example/?a=1&amp;b=2\">&lt;b&gt;Q&amp;A&lt;/b&gt; &copy;</a>"},
        {TExportFormat::MsnFavorites, "<favfolder title=\"Tom &amp; Jerry ©\">"},
        {TExportFormat::MsnFavorites, "<title>&lt;b&gt;Q&amp;A&lt;/b&gt; ©</title>"},
        {TExportFormat::Xml, "<bookmark title=\"&lt;b&gt;Q&amp;A&lt;/b&gt; ©\">"},
        {TExportFormat::Xml, "<href>https://q.example/?a=1&amp;b=2</href>"},
        {TExportFormat::Opera, "\tNAME=Tom & Jerry ©\r\n"},
        {TExportFormat::Opera, "\tNAME=<b>Q&A</b> ©\r\n\tURL=https://q.example/?a=1&b=2\r\n"},
        {TExportFormat::PlainText, "  <b>Q&A</b> ©\r\n"},
        {TExportFormat::Spreadsheet, "0,\"<b>Q&A</b> ©\",\"https://q.example/?a=1&b=2\""},
    };
    for (const auto& test : cases)
        EXPECT_TRUE(Export(c, test.format).contains(QByteArray(test.present)))
            << ExportFormatInfo(test.format).CliName << ": " << test.present;
}

TEST(ExportWriters, SpreadsheetFieldsFollowRfc4180)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Plain");
    AddRecord(c, 3, 0, 1, "Comma, and \"quote\"");
    TMyBookmarkItem& b = AddRecord(c, 5, 1, 3, "Say \"hi\"", "https://x.example/a,b");
    b.Note = "line one\r\nline two";
    b.Password = "p\"w,";
    const QByteArray text = Export(c, TExportFormat::Spreadsheet);
    EXPECT_TRUE(text.contains("\r\n0,Plain\r\n"));
    EXPECT_TRUE(text.contains("\r\n1,\"Comma, and \"\"quote\"\"\"\r\n"));
    EXPECT_TRUE(text.contains("\r\n1,\"Say \"\"hi\"\"\",\"https://x.example/a,b\",\"line one\r\nline two\","));
    EXPECT_TRUE(text.contains(",\"p\"\"w,\",0,0,0\r\n"));
}

TEST(ExportWriters, OperaIdsStartAtThirteenAndFollowTheCounter)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "First");
    AddRecord(c, 3, 1, 1, "a", "https://a.example/");
    AddRecord(c, 5, 1, 1, "b", "https://b.example/");
    AddRecord(c, 7, 0, -1, "Second");
    const QByteArray text = Export(c, TExportFormat::Opera);
    EXPECT_FALSE(text.contains("ID=12"));
    EXPECT_TRUE(text.contains("#FOLDER\r\n\tID=13\r\n\tNAME=First"));
    EXPECT_TRUE(text.contains("#URL\r\n\tID=14\r\n\tNAME=a"));
    EXPECT_TRUE(text.contains("#URL\r\n\tID=15\r\n\tNAME=b"));
    EXPECT_TRUE(text.contains("#FOLDER\r\n\tID=17\r\n\tNAME=Second"));
}

TEST(ExportWriters, OperaIdsCountASubCategoryWhereTheCollectionListsIt)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Top");
    AddRecord(c, 3, 1, 1, "before", "https://before.example/");
    AddRecord(c, 5, 0, 1, "Sub");
    AddRecord(c, 7, 1, 5, "inside", "https://inside.example/");
    AddRecord(c, 9, 1, 1, "after", "https://after.example/");
    AddRecord(c, 11, 0, -1, "Next");
    // Top 13 (the step after its header: 14); before 14; Sub 16; inside 17; after 18; Next 20.
    // The file still lists the bookmarks of Top before Sub.
    const QByteArray text = Export(c, TExportFormat::Opera);
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("\tID=") || line.startsWith("\tNAME="))
            lines.append(line.trimmed());
    }
    EXPECT_EQ(lines, (QList<QByteArray>{"ID=11", "NAME=Trash", "ID=13", "NAME=Top", "ID=14", "NAME=before",
                                        "ID=18", "NAME=after", "ID=16", "NAME=Sub", "ID=17", "NAME=inside",
                                        "ID=20", "NAME=Next"}));
}

TEST(ExportWriters, OperaEntriesStayOnOneLine)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Two\nlines");
    AddRecord(c, 3, 1, 1, "Title\r\nwith\rbreaks\r\n", "https://a.example/\n");
    const QByteArray text = Export(c, TExportFormat::Opera);
    EXPECT_TRUE(text.contains("\tNAME=Two lines\r\n\r\n"));
    EXPECT_TRUE(text.contains("\tNAME=Title with breaks \r\n\tURL=https://a.example/ \r\n\r\n"));
}

TEST(ExportWriters, TextFormatsUseTheSystemCodePageAndTheOthersUtf8)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, QString::fromUtf8("Grüße"));
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    const QByteArray text = Export(c, TExportFormat::PlainText);
    const QByteArray netscape = Export(c, TExportFormat::Netscape);
    const QByteArray opera = Export(c, TExportFormat::Opera);
    SetSystemCodePage({});
    EXPECT_TRUE(text.contains(" Gr\xFC\xDF" "e\r\n"));
    EXPECT_TRUE(netscape.contains("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_TRUE(opera.contains("NAME=Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_FALSE(netscape.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
}

/*
 * Runs bookmark files in the Netscape HTML format through both ways of reading them: as a whole
 * tree, and as a stream of calls to a sink. The tree tests cover titles, dates, notes, tags, odd
 * markup and input that has to be refused. The stream tests check that the records match those
 * made from the tree, and that a file truncated during the read still arrives complete. The last
 * test covers DecodeHtmlEntities on its own.
 */
#include "exchange/netscape_reader.h"

#include "exchange/html_entities.h"
#include "exchange/import_error.h"
#include "exchange/imported_records.h"
#include "store/my_bookmark.h"

#include "support/fixture_files.h"
#include "support/imported_tree_checks.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using lhtest::UnixSeconds;
using lhtest::TitlesOf;

TEST(NetscapeReader, ReadsFoldersLinksDatesNotesAndTagsThroughTheQuirks)
{
    const TImportedNode top = ReadNetscapeFile(lhtest::dataFile(QStringLiteral("netscape_quirks.htm")));

    // The top folder takes its title from the file name without the extension.
    EXPECT_EQ(top.Title, "netscape_quirks");
    // In these lists a leading + marks a folder and | separates the entries. A reference with an
    // unknown name, such as &unknown;, stays in the title as written.
    ASSERT_EQ(TitlesOf(top), "+Tools & Tips|Top © &unknown; & more");
    const TImportedNode& tools = top.Children[0];
    EXPECT_EQ(tools.Note, "Folder note");
    EXPECT_EQ(tools.Created, UnixSeconds(1600000000));
    EXPECT_EQ(tools.Modified, UnixSeconds(1600000100));
    ASSERT_EQ(TitlesOf(tools), QString::fromUtf8("Café <b> €A™|lower case|unclosed|+Empty|+Nested"));

    const TImportedNode& first = tools.Children[0];
    EXPECT_EQ(first.URL, "https://a.example/?x=1&y=2");
    EXPECT_EQ(first.Created, UnixSeconds(1600000200));
    EXPECT_EQ(first.Visited, UnixSeconds(1600000300));
    EXPECT_EQ(first.Modified, UnixSeconds(1600000400));
    EXPECT_EQ(first.Keywords, "linux, tools");
    EXPECT_EQ(first.Note, "First line \"quoted\"");

    const TImportedNode& lower = tools.Children[1];
    EXPECT_EQ(lower.URL, "https://b.example/");
    EXPECT_EQ(lower.Created, 0) << "a zero date is left to the import default";
    EXPECT_TRUE(lower.Note.isEmpty());
    EXPECT_EQ(tools.Children[2].URL, "https://c.example/");
    EXPECT_TRUE(tools.Children[3].Children.empty());
    EXPECT_EQ(TitlesOf(tools.Children[4]), "D");
    EXPECT_EQ(top.Children[1].URL, "https://top.example/");
}

TEST(NetscapeReader, TakesFoldersOutsideAnyListAndEightBitText)
{
    // Top-level folders written straight after the heading, as our own export does; no
    // charset declared and bytes that are not UTF-8.
    const QByteArray text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<h1>My Bookmarks</h1>\r\n\r\n"
                            " <dt><h3>Caf\xE9</h3>\r\n <dl><p>\r\n\r\n  <dt><a href=\"https://x.example/\">X</a>\r\n\r\n"
                            "  <dt><h3>Sub</h3>\r\n  <dl><p>\r\n\r\n  </dl><p>\r\n\r\n </dl><p>\r\n"
                            " <dt><h3>Second</h3>\r\n <dl><p>\r\n\r\n </dl><p>\r\n";
    // E9 would open a three-byte sequence in UTF-8, but a < follows it, so the text has to be read
    // as eight-bit and the byte becomes é. Sub's list and then the outer one are closed before
    // Second, which makes Second a neighbour of the first folder and not its child.
    const TImportedNode top = ReadNetscapeBookmarks(text, QStringLiteral("f.htm"));

    ASSERT_EQ(TitlesOf(top), QString::fromUtf8("+Café|+Second"));
    EXPECT_EQ(TitlesOf(top.Children[0]), "X|+Sub");
}

TEST(NetscapeReader, RefusesWhatIsNoBookmarkFileButTakesAnEmptyOne)
{
    EXPECT_THROW(ReadNetscapeBookmarks("<html><body><p>Hello</p></body></html>", QStringLiteral("page.html")), TImportError);
    // The length is given because the data ends in two NUL bytes, which a plain C string would
    // lose.
    EXPECT_THROW(ReadNetscapeBookmarks(QByteArray("\x89PNG\r\n\x1A\n\0\0", 10), QStringLiteral("x.png")), TImportError);
    // The heading is enough to make this a bookmark file; an empty list is a valid result and not
    // an error.
    EXPECT_TRUE(ReadNetscapeBookmarks("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n</DL><p>\n", QStringLiteral("e.htm"))
                    .Children.empty());
    EXPECT_THROW(ReadNetscapeBookmarks(QByteArray("<DT><H3>deep</H3><DL>").repeated(5000), QStringLiteral("d.htm")),
                 TImportError);

    try {
        ReadNetscapeFile(lhtest::currentHome().root() + QStringLiteral("/missing.htm"));
        FAIL() << "a missing file is an error";
    } catch (const TImportError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("missing.htm"))) << error.what();
    }
}

TEST(NetscapeReader, StreamedRecordsEqualThoseOfTheReadTree)
{
    // Descriptions after folders and links, a description after a skipped query (it belongs
    // to no bookmark), lists left open at the end, a link without its closing tag last.
    const QString quirks = lhtest::dataFile(QStringLiteral("netscape_quirks.htm"));
    const QString open = lhtest::currentHome().root() + QStringLiteral("/open.htm");
    lhtest::WriteFixtureFile(open, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                                   "<DT><A HREF=\"https://p.example/\" ADD_DATE=\"1600000000\">Prev</A>\n"
                                   "<DT><A HREF=\"place:sort=8\">Query</A><DD>query note\n"
                                   "<DT><H3>F</H3><DD>folder note<DL><p>\n"
                                   "<DT><A HREF=\"https://q.example/\">Q</A><DD>line<BR>two\n"
                                   "<DT><H3>Inner</H3><DL><DT><A HREF=\"https://r.example/\">R");
    constexpr TDateTime kNow = 46000.5;
    for (const QString& path : {quirks, open}) {
        // The saved texts can only be equal if both ways start from the same id and use the same
        // import time. Both collections therefore begin empty, and kNow is passed to each.
        TMyBookmark fromTree;
        const TImportCounts treeCounts = AddImportedTree(fromTree, ReadNetscapeFile(path), kNow);

        TMyBookmark streamed;
        // The first id is taken while the collection is still empty. The callback appends each
        // record as it arrives, so the order of the calls becomes the order of the records.
        TImportedRecords records(streamed.NextID(), kNow,
                                 [&streamed](const TMyBookmarkItem& record) { streamed.Add() = record; });
        StreamNetscapeFile(path, records);

        EXPECT_EQ(records.Counts().Categories, treeCounts.Categories);
        EXPECT_EQ(records.Counts().Bookmarks, treeCounts.Bookmarks);
        EXPECT_EQ(QString::fromUtf8(streamed.SaveToText(path)), QString::fromUtf8(fromTree.SaveToText(path)));
    }

    const TImportedNode top = ReadNetscapeFile(open);
    ASSERT_EQ(TitlesOf(top), "Prev|+F");
    EXPECT_TRUE(top.Children[0].Note.isEmpty()) << "the query's description is not the previous link's";
    EXPECT_EQ(top.Children[1].Note, "folder note");
    ASSERT_EQ(TitlesOf(top.Children[1]), "Q|+Inner");
    // <BR> becomes a line break inside the note, while the line break that ends the description in
    // the file is trimmed.
    EXPECT_EQ(top.Children[1].Children[0].Note, "line\ntwo");
    EXPECT_EQ(TitlesOf(top.Children[1].Children[1]), "R");
}

// Shell redirection, editors and sync tools rewrite a file in place; one cut short while the
// import reads it must not end the program (a mapping of it did, with SIGBUS).
TEST(NetscapeReader, AFileCutShortWhileItIsReadIsReadAsItWas)
{
    // Empties the file from inside the read, at the first folder it is told of, and then counts
    // the links that still arrive.
    class TCuttingSink : public TImportSink {
    public:
        explicit TCuttingSink(QString path)
            : m_path(std::move(path))
        {
        }
        void OpenFolder(const TImportedNode&) override
        {
            // The file written below has no folder heading, so this first call is for the top
            // folder and the cut comes before the first link.
            if (Folders++ == 0)
                QFile::resize(m_path, 0);
        }
        void Link(const TImportedNode& link) override { LastLink = link.Title; ++Links; }
        void CloseFolder() override {}

        int Folders = 0;
        int Links = 0;
        QString LastLink;

    private:
        QString m_path;
    };
    const QString path = lhtest::currentHome().root() + QStringLiteral("/cut.htm");
    QByteArray text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (int i = 0; i < 5000; ++i) // several pages of the file
        text += "<DT><A HREF=\"https://l" + QByteArray::number(i) + ".example/\">Link " + QByteArray::number(i) + "</A>\n";
    // About 250 KB in all, enough that a reader taking the file in small pieces would still have
    // most of it ahead when the cut comes.
    lhtest::WriteFixtureFile(path, text + "</DL>\n");

    TCuttingSink sink(path);
    StreamNetscapeFile(path, sink);
    // Shows that the cut did happen; without it the link count would prove nothing.
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // All links have to arrive although the file is already empty, so the reader must hold the
    // whole content before it first calls the sink. Numbering starts at 0, which makes 4999 the
    // last title.
    EXPECT_EQ(sink.Links, 5000);
    EXPECT_EQ(sink.LastLink, "Link 4999");
}

TEST(HtmlEntities, DecodesReferencesAndLeavesTheRestAsWritten)
{
    // Numbers from 128 to 159 are taken as windows-1252 bytes, so 150 gives an en dash and 128 the
    // euro sign. Zero, the surrogate D800 and 1114112, one past the last Unicode code point, each
    // give the replacement character. A reference without its semicolon or with an unknown name is
    // left as it stands.
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a &amp; b", "a & b"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#150;&#128;", "\u2013\u20AC"},
        {"&#0;&#xD800;&#1114112;", "\uFFFD\uFFFD\uFFFD"},
        {"& &; &nosuch; &amp", "& &; &nosuch; &amp"},
        {"&verylongnamethatisnoreference;", "&verylongnamethatisnoreference;"},
        {"&raquo;&#153;&euro;", "\u00BB\u2122\u20AC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(QString::fromUtf8(c.text)), QString::fromUtf8(c.decoded)) << c.text;
}

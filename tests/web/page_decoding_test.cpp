/*
 * Checks how page bytes become text and back, and how the name of a character set is found in a
 * label, a Content-Type header or the meta tags at the top of a page. Table rows print their input
 * when they fail.
 */
#include "web/page_decoding.h"

#include "web/page_charset.h"

#include <gtest/gtest.h>

// Text read as windows-1252 must give back the very bytes it came from: the field menu
// re-reads them in another set.
TEST(PageDecoding, Windows1252GivesEveryByteBack)
{
    QByteArray every;
    for (int byte = 0; byte < 256; ++byte)
        every += char(byte);
    const QString text = DecodeText(every, "windows-1252");
    ASSERT_EQ(text.size(), 256);
    // In windows-1252 byte 0x80 is the euro sign, while 0x81 has no character and must come
    // through as U+0081, or encoding could not give it back.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(EncodeText(text, "windows-1252"), every);
}

TEST(PageDecoding, LabelsAndDeclarations)
{
    // The same label can give two answers: utf-16 in a meta tag yields UTF-8, because a tag
    // readable byte by byte cannot stand in UTF-16 text.
    const struct {
        const char* label;
        bool fromMeta;
        const char* encoding;
    } labels[] = {
        {" Latin1 ", false, "windows-1252"}, {"us-ascii", false, "windows-1252"},
        {"utf-16", true, "UTF-8"},           {"utf-16", false, "UTF-16LE"},
        {"koi8-r", true, "KOI8-R"},          {"cp1251", false, "windows-1251"},
        {"no-such-set", false, ""},          {"", false, ""},
    };
    for (const auto& c : labels)
        EXPECT_EQ(EncodingOfLabel(c.label, c.fromMeta), QByteArray(c.encoding)) << c.label;

    // Markup inside quoted values and comments does not count, so the row with the a tag gives
    // utf-8, not koi8-r.
    const struct {
        const char* head;
        const char* charset;
    } heads[] = {
        {"<meta charset='koi8-r'>", "koi8-r"},
        {"<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; Charset = shift_jis\">", "shift_jis"},
        {"<meta content=\"text/html; charset=koi8-r\">", ""},  // no http-equiv: not a declaration
        {"<a title='x>y <meta charset=koi8-r>'><meta charset=utf-8>", "utf-8"},
        {"<!-- <meta charset=koi8-r> --><meta/charset=cp1251>", "cp1251"},
        {"<metadata charset=koi8-r>", ""},
    };
    for (const auto& c : heads)
        EXPECT_EQ(CharsetOfMetaTags(QByteArray("<html><head>") + c.head), QByteArray(c.charset)) << c.head;

    EXPECT_EQ(CharsetOfContentType("text/html; charset=\"KOI8-R\""), "KOI8-R");
    EXPECT_EQ(CharsetOfContentType("text/html;charset=utf-8;q=1"), "utf-8");
    EXPECT_EQ(CharsetOfContentType("text/html"), "");
}

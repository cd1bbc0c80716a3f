#include "web/char_set_menu.h"

#include "platform/code_page.h"
#include "web/page_decoding.h"

#include <gtest/gtest.h>

namespace {

// Leaves the process on the locale's code page whatever the test did.
class CharSetMenu : public testing::Test {
protected:
    void TearDown() override { SetSystemCodePage({}); }
};

} // namespace

TEST_F(CharSetMenu, ThirtyEntriesInMenuOrder)
{
    const QStringList expected{
        "KOI8|KOI8 -->",        "KOI8|--> KOI8",        "ASCII|US_ASCII -->",   "ASCII|--> US_ASCII",
        "ISO|Iso8859_1  -->",   "ISO|Iso8859_2  -->",   "ISO|Iso8859_3  -->",   "ISO|Iso8859_4  -->",
        "ISO|Iso8859_5  -->",   "ISO|Iso8859_6  -->",   "ISO|Iso8859_7  -->",   "ISO|Iso8859_8  -->",
        "ISO|Iso8859_9  -->",   "ISO|Iso8859_10 -->",   "ISO|Iso8859_13 -->",   "ISO|Iso8859_14 -->",
        "ISO|Iso8859_15 -->",   "ISO|--> Iso8859_1  ",  "ISO|--> Iso8859_2  ",  "ISO|--> Iso8859_3  ",
        "ISO|--> Iso8859_4  ",  "ISO|--> Iso8859_5  ",  "ISO|--> Iso8859_6  ",  "ISO|--> Iso8859_7  ",
        "ISO|--> Iso8859_8  ",  "ISO|--> Iso8859_9  ",  "ISO|--> Iso8859_10 ",  "ISO|--> Iso8859_13 ",
        "ISO|--> Iso8859_14 ",  "ISO|--> Iso8859_15 ",
    };
    QStringList captions;
    for (const TEncodingEntry& entry : EncodingMenuEntries()) {
        captions << entry.Menu + u'|' + entry.Caption;
        // The arrow's side says the direction; the number in the caption names the set.
        EXPECT_EQ(entry.Decode, entry.Caption.trimmed().endsWith(QLatin1String("-->"))) << entry.Caption.toStdString();
        const QString number = entry.Caption.section(u'_', 1).remove(QLatin1String("-->")).trimmed();
        if (entry.Menu == QLatin1String("ISO")) {
            EXPECT_EQ(CharSetName(entry.Set), QStringLiteral("ISO-8859-") + number);
        }
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(EncodingMenuEntries().at(0).Set, TCharSet::Koi8R);
    EXPECT_EQ(EncodingMenuEntries().at(3).Set, TCharSet::UsAscii);
}

TEST_F(CharSetMenu, FieldTextPassesThroughSystemCodePage)
{
    // Russian KOI8-R bytes that were read as windows-1252 show as Latin letters.
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    const QString misread = QString::fromUtf8("\u00F0\u00D2\u00C9\u00D7\u00C5\u00D4");
    const QString russian = QString::fromUtf8("Привет");
    EXPECT_EQ(ApplyEncodingEntry(EncodingMenuEntries().at(0), misread), russian);
    EXPECT_EQ(ApplyEncodingEntry(EncodingMenuEntries().at(1), russian), misread);

    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    // Cyrillic in the field becomes windows-1251 bytes, read back as ISO-8859-5.
    EXPECT_EQ(DecodeFieldText(TCharSet::Iso8859_5, QString::fromUtf8("\u0430")), QString(QChar(0x0440)));
    EXPECT_EQ(EncodeFieldText(TCharSet::Iso8859_5, QString(QChar(0x0440))), QString::fromUtf8("\u0430"));
}

TEST_F(CharSetMenu, UnconvertibleFieldTextThrowsSetMessage)
{
    try {
        EncodeFieldText(TCharSet::UsAscii, QString::fromUtf8("caf\u00E9"));
        FAIL() << "no error";
    } catch (const ECharSetConversion& e) {
        EXPECT_STREQ(e.what(), "Invalid US-ASCII sequence of Unicode code point 233");
    }
}

TEST_F(CharSetMenu, KeptBytesAreReadAgainWhateverTheSystemCodePage)
{
    ASSERT_TRUE(SetSystemCodePage("UTF-8"));
    const QByteArray koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
    const QString russian = QString::fromUtf8("Привет");
    const QString misread = DecodeText(koi8, "windows-1252");
    const TEncodingEntry& fromKoi8 = EncodingMenuEntries().at(0);
    const TEncodingEntry& toKoi8 = EncodingMenuEntries().at(1);
    const TEncodingEntry& fromIso5 = EncodingMenuEntries().at(8);
    ASSERT_EQ(fromIso5.Set, TCharSet::Iso8859_5);

    // Through UTF-8 the misread text no longer holds the page's bytes.
    EXPECT_NE(ApplyEncodingEntry(fromKoi8, misread), russian);

    std::optional<TFieldBytes> kept = TFieldBytes{misread, koi8, "windows-1252"};
    EXPECT_EQ(ApplyEncodingEntry(fromKoi8, misread, kept), russian);
    EXPECT_EQ(ApplyEncodingEntry(toKoi8, russian, kept), misread);
    // Trying another set reads the same bytes again, not the text the last try made.
    EXPECT_EQ(ApplyEncodingEntry(fromKoi8, misread, kept), russian);
    EXPECT_EQ(ApplyEncodingEntry(fromIso5, russian, kept), CharsetToUnicode(TCharSet::Iso8859_5, koi8));
    EXPECT_EQ(kept->Bytes, koi8);

    // A failure keeps what was kept; a text the user changed is read from itself.
    const TFieldBytes before = *kept;
    EXPECT_THROW(ApplyEncodingEntry(toKoi8, kept->Text, kept), ECharSetConversion);
    EXPECT_EQ(kept->Text, before.Text);
    EXPECT_EQ(ApplyEncodingEntry(fromKoi8, QStringLiteral("typed"), kept), QStringLiteral("typed"));
    EXPECT_EQ(kept->Bytes, "typed");
}

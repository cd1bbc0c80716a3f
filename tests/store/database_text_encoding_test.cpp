#include "store/database_reader.h"
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

// The bytes of the TITLE line's value in the saved text.
QByteArray SavedTitle(const QString& title)
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = 3;
    item.Title = title;
    const QByteArray text = bookmarks.SaveToText(QStringLiteral("p"));
    const qsizetype start = text.indexOf(" TITLE=") + 7;
    return text.mid(start, text.indexOf("\r\n", start) - start);
}

} // namespace

// The writer encodes UTF-8 itself, escaping line breaks on the way: compare it with Qt's
// encoder over every length class of character, and read each value back.
TEST(DatabaseTextEncoding, WritesUtf8WithEscapedLineBreaks)
{
    const struct {
        QString Title;
        QByteArray Expected;
    } cases[] = {
        {QStringLiteral("plain ascii = 1 ~ 2"), "plain ascii = 1 ~ 2"},
        {QString::fromUtf8("Grüße, café"), QString::fromUtf8("Grüße, café").toUtf8()},
        {QString::fromUtf8("日本語のページ"), QString::fromUtf8("日本語のページ").toUtf8()},
        {QString::fromUtf8("emoji 😀 and 𝄞"), QString::fromUtf8("emoji 😀 and 𝄞").toUtf8()},
        {QStringLiteral("a\r\nb\nc\rd"), "a~10~~13~b~13~c~10~d"},
        {QString::fromUtf8("é\r\n€\n😀"), QString::fromUtf8("é~10~~13~€~13~😀").toUtf8()},
        {QStringLiteral("tab\there\x01 end"), "tab\there\x01 end"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedTitle(c.Title), c.Expected) << c.Title.toStdString();

        TMyBookmark bookmarks;
        bookmarks.Add().Title = c.Title;
        TMyBookmark back;
        ASSERT_EQ(back.LoadFromText(bookmarks.SaveToText("p")), TLoadStatus::Loaded);
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back.Items(0).Title, c.Title);
    }
}

// A lone surrogate (text from a broken source) cannot be UTF-8: it is written as U+FFFD in
// its place, so the file stays readable and the rest of the record is untouched.
TEST(DatabaseTextEncoding, LoneSurrogatesBecomeReplacementCharacters)
{
    QString title = QStringLiteral("a");
    title.append(QChar(0xd800)).append(QStringLiteral("b")).append(QChar(0xdc00));
    EXPECT_EQ(SavedTitle(title), QByteArray("a\xef\xbf\xbd" "b\xef\xbf\xbd"));
}

// A broken character is refused wherever the pieces are cut, also when the text ends inside
// a character (before the zero bytes or without them), and in any line, not only in texts.
TEST(DatabaseTextEncoding, BrokenUtf8IsRefusedWhereverThePiecesAreCut)
{
    const QByteArray head = "COLLECTIONPASSWORD=x\r\n#lB\r\n TITLE=ok \xc3\xa9 ";
    const QByteArray cases[] = {
        head + "\xe2\x82\r\n",             // cut short before the line end
        head + "\xf0\x9f\x98",                // text ends inside a character
        head + QByteArray("\xf0\x9f\0\0", 4), // ... just before the zero bytes
        head + "\xc0\xaf\r\n",             // overlong
        head + "\xed\xa0\x80\r\n",         // surrogate
        head + "\xbf\r\n",                 // continuation byte alone
        head + "\r\n BMID=7\xff\r\n",     // in a number
        head + "\r\n NOKEY=\xe2\x82\r\n",  // in a line no field reads
        head + "\r\n \xc3=x\r\n",          // in a key
    };
    for (const QByteArray& text : cases) {
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            TMyBookmark bookmarks;
            TDatabaseReader reader(bookmarks, nullptr);
            reader.Feed(text.constData(), cut);
            reader.Feed(text.constData() + cut, text.size() - cut);
            ASSERT_EQ(reader.Finish(), TLoadStatus::NotUtf8) << text.toHex().constData() << " " << cut;
            ASSERT_EQ(bookmarks.Count(), 0);
        }
    }
}

// U+FFFD stored as such is a valid character, not a sign of broken text.
TEST(DatabaseTextEncoding, StoredReplacementCharacterLoads)
{
    TMyBookmark bookmarks;
    const QByteArray text = "COLLECTIONPASSWORD=\r\n#lB\r\n TITLE=a \xef\xbf\xbd b\r\n";
    ASSERT_EQ(TDatabaseReader::Read(bookmarks, text, nullptr), TLoadStatus::Loaded);
    ASSERT_EQ(bookmarks.Count(), 1);
    EXPECT_EQ(bookmarks.Items(0).Title, QString::fromUtf8("a \xef\xbf\xbd b"));
}

// Values read back exactly as the general decoder reads them, on the reader's fast path
// (long ASCII runs around characters of every length, a leading U+FEFF, escapes) and where
// it hands over (non-characters, U+FFFD stored as such).
TEST(DatabaseTextEncoding, ReadsValuesAsTheGeneralDecoder)
{
    const QByteArray values[] = {
        "sixteen ascii by\xc3\xa9tes then more ascii \xe6\x9d\xb1 and \xf0\x9f\x98\x80 end of it",
        "\xef\xbb\xbf" "leading byte-order mark stays",
        "a ~10~~13~ line break \xe2\x82\xac after it",
        "non-characters \xef\xbf\xbe \xef\xb7\x90 \xf0\x9f\xbf\xbf kept",
        "\xef\xbf\xbd",
    };
    for (const QByteArray& value : values) {
        TMyBookmark bookmarks;
        const QByteArray text = "COLLECTIONPASSWORD=\r\n#lB\r\n TITLE=" + value + "\r\n";
        ASSERT_EQ(TDatabaseReader::Read(bookmarks, text, nullptr), TLoadStatus::Loaded) << value.constData();
        QByteArray plain = value;
        plain.replace("~10~", "\r").replace("~13~", "\n");
        const QString expected
            = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(plain);
        EXPECT_EQ(bookmarks.Items(0).Title, expected) << value.constData();
    }
}

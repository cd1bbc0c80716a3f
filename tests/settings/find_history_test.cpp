/*
 * Tests the search history as a list of texts and as bytes on disk. ParseFindHistory is given
 * bytes in several encodings, SaveFindHistory and LoadFindHistory go through a real file in the
 * isolated home folder, and AddToFindHistory works on lists alone. Saving uses one fixed form,
 * while reading accepts the others too, so the reading cases build their bytes by hand.
 */
#include "settings/find_history.h"

#include "support/isolated_home.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QStringList kTexts = {QStringLiteral("Привет"), QStringLiteral("café crème"), QStringLiteral("東京")};

// QStringEncoder writes no byte-order mark by default, so the caller passes the mark that fits the
// encoding. Each text, the last included, ends in CR LF.
QByteArray Encoded(QStringEncoder::Encoding encoding, const QByteArray& mark)
{
    return mark + QStringEncoder(encoding).encode(kTexts.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

TEST(FindHistory, ReadsEveryForm)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-16 LE", Encoded(QStringEncoder::Utf16LE, QByteArray("\xFF\xFE", 2))},
        {"UTF-16 BE", Encoded(QStringEncoder::Utf16BE, QByteArray("\xFE\xFF", 2))},
        {"UTF-8 with mark", Encoded(QStringEncoder::Utf8, QByteArray("\xEF\xBB\xBF"))},
        // 8-bit text in the system code page (UTF-8 here), LF only, with a blank line.
        {"8-bit", kTexts.join(QStringLiteral("\n\n")).toUtf8()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFindHistory(c.bytes), kTexts) << c.name;
}

TEST(FindHistory, WritesUtf16LittleEndianWithMarkAndCrLf)
{
    const QString path = lhtest::currentHome().appHome() + QStringLiteral("/find.ini");
    SaveFindHistory(path, {QStringLiteral("ab"), QStringLiteral("Я")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length is given because the text holds zero bytes: 2 for the mark, 8 for "ab" with its
    // line end and 6 for the second text. Я is U+042F, hence 2F 04. The literal is split after the
    // mark so that the "a" is not read as a further hex digit.
    EXPECT_EQ(file.readAll(), QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0" "\x2F\x04\r\0\n\0", 16));
    EXPECT_EQ(LoadFindHistory(path), (QStringList{QStringLiteral("ab"), QStringLiteral("Я")}));
    EXPECT_TRUE(LoadFindHistory(path + QStringLiteral(".missing")).isEmpty());
}

// Only the file's own byte-order mark is dropped: a text may begin with U+FEFF itself.
TEST(FindHistory, TextsComeBackAsSavedWhateverTheyStartOrEndWith)
{
    const QString path = lhtest::currentHome().appHome() + QStringLiteral("/find.ini");
    // With the mark in front, the second text shows that one U+FEFF at most may go, and the last
    // two that spaces and tabs are not trimmed.
    const QStringList texts = {QStringLiteral(u"\uFEFFmarked"), QStringLiteral(u"\uFEFF\uFEFFtwice"),
                               QStringLiteral("trailing  "), QStringLiteral("\ttabbed\t")};
    SaveFindHistory(path, texts);
    EXPECT_EQ(LoadFindHistory(path), texts);
    for (const QByteArray& mark : {QByteArray("\xFE\xFF"), QByteArray("\xEF\xBB\xBF")}) {
        // The two-byte mark is the big-endian one; little-endian was covered by the save above.
        // The joined bytes have no final line end, so the last text must be read without one.
        const auto encoding = mark.size() == 2 ? QStringEncoder::Utf16BE : QStringEncoder::Utf8;
        EXPECT_EQ(ParseFindHistory(mark + QStringEncoder(encoding).encode(texts.join(u'\n'))), texts)
            << mark.toHex().constData();
    }
}

TEST(FindHistory, NewTextsGoFirstOnceWhateverTheirCase)
{
    const QStringList history = {QStringLiteral("Привет"), QStringLiteral("café")};
    EXPECT_EQ(AddToFindHistory(history, QStringLiteral("ПРИВЕТ")), history) << "known: order kept";
    EXPECT_EQ(AddToFindHistory(history, QStringLiteral("CAFÉ")), history);
    // Case is ignored but accents count: "CAFÉ" matches "café", while "cafe" is a new text and
    // goes to the front.
    EXPECT_EQ(AddToFindHistory(history, QStringLiteral("cafe")),
              (QStringList{QStringLiteral("cafe"), QStringLiteral("Привет"), QStringLiteral("café")}));
    EXPECT_EQ(AddToFindHistory(history, QStringLiteral("  ")), history) << "blank texts are not kept";

    // The list runs from 0 to the limit less 1, so one more text pushes out the last number and
    // leaves the limit less 2 at the end.
    QStringList full;
    for (int i = 0; i < kFindHistoryLimit; ++i)
        full.append(QString::number(i));
    const QStringList added = AddToFindHistory(full, QStringLiteral("new"));
    ASSERT_EQ(added.size(), kFindHistoryLimit);
    EXPECT_EQ(added.first(), QStringLiteral("new"));
    EXPECT_EQ(added.last(), QString::number(kFindHistoryLimit - 2)) << "the oldest text goes";
}

TEST(FindHistory, AFailedWriteThrows)
{
    // Nothing here creates the folder "gone", so the file cannot be opened for writing, and the
    // caller must learn that by an exception.
    const QString folder = lhtest::currentHome().appHome() + QStringLiteral("/gone/find.ini");
    EXPECT_THROW(SaveFindHistory(folder, {QStringLiteral("x")}), std::runtime_error);
}

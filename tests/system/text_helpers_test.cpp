/*
 * Exercises small string functions: changing case, trimming, dropping control characters and
 * splitting off tokens. Most return a new string; NextToken also shortens the string it is given,
 * so its calls depend on one another.
 */
#include "system/text_helpers.h"

#include <gtest/gtest.h>

// A blank, "_", ";", ".", "," or a digit lets the next letter start a word, while "-" and "/" do
// not. The other letters become lower case. CapitalizeFirst looks at the very first character
// only, so leading blanks leave "two" as it is.
TEST(CapitalizeWords, Cases)
{
    const struct {
        const char* text;
        const char* words;
        const char* first;
    } cases[] = {
        {"hello wORLD_foo 2bar", "Hello World_Foo 2Bar", "Hello world_foo 2bar"},
        {"a;b.c,d-e/f", "A;B.C,D-e/f", "A;b.c,d-e/f"},
        {"ÉCOLE du monde", "École Du Monde", "École du monde"},
        {"  two blanks", "  Two Blanks", "  two blanks"},
        {"x", "X", "X"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CapitalizeWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.words)) << c.text;
        EXPECT_EQ(CapitalizeFirst(QString::fromUtf8(c.text)), QString::fromUtf8(c.first)) << c.text;
    }
}

TEST(TextCase, ChangesKeepTheLength)
{
    // Full case mapping would turn ß into SS and shift every later position.
    EXPECT_EQ(UpperSameLength(QStringLiteral("straße")), QStringLiteral("STRAßE"));
    // Full mapping turns İ into i plus a combining dot, which would make nine characters out of
    // eight.
    EXPECT_EQ(LowerSameLength(QStringLiteral("İSTANBUL")).size(), 8);
}

// Trimming ends at U+0020: the no-break space U+00A0 stays at both ends, and blanks inside the
// text are kept.
TEST(TrimBlanks, TrimsControlCharactersAndBlanksOnly)
{
    EXPECT_EQ(TrimBlanks(QStringLiteral("\t\r\n a b \x01")), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("\u00a0a\u00a0")), QStringLiteral("\u00a0a\u00a0"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}

// Besides the characters below U+0020, U+007F and the range U+0080 to U+009F are dropped as well.
TEST(DropControlCharacters, KeepsTabAndLineBreaksAndEverythingThatIsNoControl)
{
    const auto withControls = [](QString text) {
        // "@" stands for U+0000, which a literal cannot carry.
        return text.replace(u'@', QChar(u'\0'));
    };
    EXPECT_EQ(DropControlCharacters(withControls(QStringLiteral("a@b@"))), QStringLiteral("ab"));
    EXPECT_EQ(DropControlCharacters(QStringLiteral("\x01\x08\x0b\x0c\x1b\x1f\x7f\u0080\u009f")), QString());
    EXPECT_EQ(DropControlCharacters(QStringLiteral("\tline\r\nline\n")), QStringLiteral("\tline\r\nline\n"));
    // Format characters and blanks are no controls.
    EXPECT_EQ(DropControlCharacters(QStringLiteral(u"\uFEFF\u200B \u00A0x")), QStringLiteral(u"\uFEFF\u200B \u00A0x"));
}

// Each call returns the text before the first separator and removes both from rest. Two separators
// in a row yield an empty token: "|bold" gives "" and leaves "bold". An exhausted string gives the
// same empty result, so a caller has to look at rest to tell the two apart.
TEST(NextToken, SplitsOffOneTokenAtATime)
{
    QString rest = QStringLiteral("Arial|10||bold");
    EXPECT_EQ(NextToken(rest, QStringLiteral("|")), QStringLiteral("Arial"));
    EXPECT_EQ(rest, QStringLiteral("10||bold"));
    EXPECT_EQ(NextToken(rest, QStringLiteral("|")), QStringLiteral("10"));
    EXPECT_EQ(NextToken(rest, QStringLiteral("|")), QString());
    EXPECT_EQ(NextToken(rest, QStringLiteral("|")), QStringLiteral("bold"));
    EXPECT_EQ(rest, QString());
    EXPECT_EQ(NextToken(rest, QStringLiteral("|")), QString());

    QString multi = QStringLiteral("a::b");
    EXPECT_EQ(NextToken(multi, QStringLiteral("::")), QStringLiteral("a"));
    EXPECT_EQ(multi, QStringLiteral("b"));

    QString noSeparator = QStringLiteral("whole");
    // An empty separator splits nothing; the whole text is taken as one token.
    EXPECT_EQ(NextToken(noSeparator, QString()), QStringLiteral("whole"));
    EXPECT_EQ(noSeparator, QString());
}

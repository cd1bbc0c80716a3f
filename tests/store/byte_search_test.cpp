/*
 * Checks FindBytes against a table of edge cases and then against std::string_view::find on random
 * input. Both go through Find, which passes lengths explicitly and returns a byte offset counted
 * from the start of the text, or -1.
 */
#include "store/byte_search.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <string>
#include <string_view>

namespace {

qsizetype Find(std::string_view text, qsizetype from, std::string_view word)
{
    return FindBytes(text.data(), qsizetype(text.size()), from, word.data(), qsizetype(word.size()));
}

} // namespace

TEST(ByteSearch, EdgesOfTheTextAndTheWord)
{
    struct Case {
        std::string_view text;
        qsizetype from;
        std::string_view word;
        qsizetype expected;
    };
    // The cases hold views into these two strings, so both must outlive the table.
    const std::string longText = std::string(40, 'a') + "needle" + std::string(40, 'a');
    const std::string endText = std::string(31, 'x') + "yz";
    // In longText the needle follows 40 a's, so a word of 20 a's and an n first fits at 40 - 20 =
    // 20. Offsets count bytes: in the last case two characters of three bytes and a blank put the
    // word at 7.
    const Case cases[] = {
        {"", 0, "", 0},
        {"abc", 3, "", 3},
        {"abc", 4, "", -1},        // past the end
        {"abc", -1, "a", -1},
        {"abc", 0, "abcd", -1},     // longer than the text
        {"abc", 0, "abc", 0},
        {"abc", 1, "abc", -1},
        {"abcabc", 1, "abc", 3},
        {"xyz", 0, "z", 2},
        {"aab", 0, "ab", 1},
        {longText, 0, "needle", 40},
        {longText, 41, "needle", -1},
        {longText, 0, "aaaaaaaaaaaaaaaaaaaan", 20}, // a word longer than one step
        {endText, 0, "yz", 31}, // at the very end
        {"東京 café", 0, "café", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.text, c.from, c.word), c.expected) << "'" << c.word << "' in '" << c.text << "' from " << c.from;
}

TEST(ByteSearch, AgreesWithAPlainSearchEverywhere)
{
    // Few distinct bytes, so first and last bytes match often without the word being there.
    QRandomGenerator random(7);
    // The fixed seed gives the same rounds on every run, so a failure can be repeated.
    for (int round = 0; round < 2000; ++round) {
        std::string text(size_t(random.bounded(0, 80)), 'a');
        for (char& c : text)
            c = char('a' + random.bounded(3));
        std::string word(size_t(random.bounded(1, 6)), 'a');
        for (char& c : word)
            c = char('a' + random.bounded(3));
        // The upper bound is exclusive, so the start can be equal to the length but not beyond it.
        const qsizetype from = random.bounded(0, int(text.size()) + 1);
        const size_t plain = std::string_view(text).find(word, size_t(from));
        ASSERT_EQ(Find(text, from, word), plain == std::string_view::npos ? -1 : qsizetype(plain))
            << "'" << word << "' in '" << text << "' from " << from;
    }
}

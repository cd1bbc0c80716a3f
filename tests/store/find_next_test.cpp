/*
 * Exercises text search at three levels: TTextMatcher decides whether one value contains the text,
 * FindNext scans a collection for the next matching record, and FindStep moves a current place
 * from match to match. FindNext answers -1 when nothing more matches, and FindStep is the level
 * that starts over. Where a test passes the place from one FindStep call into the next, the order
 * of the calls matters.
 */
#include "store/find_step.h"
#include "store/my_bookmark.h"
#include "store/text_matcher.h"

#include <gtest/gtest.h>

TEST(TextMatcher, RulesTable)
{
    struct Case {
        const char* text;
        const char* value;
        bool caseSensitive;
        bool wholeWord;
        bool expected;
    };
    // With whole words, an occurrence counts when a delimiter or an end of the value is on both
    // sides. In "swords and a word" the first hit is followed by "s" and fails, so the search has
    // to go on to the last word.
    const Case cases[] = {
        {"", "", false, false, true},     // empty text: only an empty value
        {"", "abc", false, false, false},
        {"", "abc", false, true, false},
        {"qt", "QT", false, false, true},
        {"qt", "QT", true, false, false},
        {"qt", "use qt here", true, false, true},
        {"word", "word", false, true, true},
        {"word", "a word", false, true, true},
        {"word", "end.word", false, true, true},
        {"word", "word, then", false, true, true},
        {"word", "wording", false, true, false},
        {"word", "swordfish", false, true, false},
        {"word", "swords and a word", false, true, true}, // a later occurrence counts
        {"word", "my_word", false, true, false},  // '_' is no delimiter
        {"word", "it's\tword", false, true, false}, // neither is tab
        {"word", "(word)", false, true, true},
        {"word", "x`word~y", false, true, true},
        {"ÄRGER", "kein ärger", false, true, true}, // upper-casing is not ASCII-only
    };
    for (const Case& c : cases) {
        const TTextMatcher matcher(QString::fromUtf8(c.text), c.caseSensitive, c.wholeWord);
        EXPECT_EQ(matcher.Matches(QString::fromUtf8(c.value)), c.expected)
            << "text '" << c.text << "' value '" << c.value << "'";
    }
}

TEST(MyBookmark, FindNextStepsThroughMatchesOfOneKindAndSelectedFields)
{
    TMyBookmark bookmarks;
    auto add = [&](qint32 id, quint8 type, const char* title, const char* url) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = id;
        item.RootType = type;
        item.Title = title;
        item.URL = url;
    };
    add(3, 0, "News", "");
    add(9, 1, "Daily news", "https://a.example/");
    add(5, 1, "Other", "https://news.example/");
    add(7, 1, "Weather", "https://b.example/");
    add(11, 1, "more NEWS", "");

    // The flag passed as true selects the title and inUrl the URL; the remaining flags stay off.
    auto find = [&](qint32 after, quint8 kind, bool inUrl) {
        return bookmarks.FindNext("news", kind, after, false, false, true, inUrl, false, false);
    };
    // Collection order, only IDs above after-ID.
    EXPECT_EQ(find(-1, 1, true), 9);
    // Record 5 matches by its URL but is passed over, since 5 is not above 9. Matches stored later
    // with a smaller ID are not reached from here.
    EXPECT_EQ(find(9, 1, true), 11);
    EXPECT_EQ(find(11, 1, true), -1);
    EXPECT_EQ(find(-1, 1, false), 9);
    // Both 9 and 5 lie above 3; 9 wins because it is stored first, not because of its number.
    EXPECT_EQ(find(3, 1, true), 9);
    EXPECT_EQ(find(-1, 0, true), 3);
    EXPECT_EQ(find(3, 0, true), -1);
    // The URL is only searched when selected.
    EXPECT_EQ(bookmarks.FindNext("news.example", 1, -1, false, false, true, false, false, false),
              -1);
    EXPECT_EQ(bookmarks.FindNext("news.example", 1, -1, false, false, false, true, false, false),
              5);
}

TEST(TextMatcher, CaseFoldsEveryScript)
{
    struct Case {
        const char* text;
        const char* value;
        bool wholeWord;
        bool expected;
    };
    // Sharp s becomes two letters in upper case, so folding can change the length of a text.
    // Cyrillic letters count as word characters, so the short word is not found at the start of
    // the longer one.
    const Case cases[] = {
        {"привет", "ПРИВЕТ мир", false, true},
        {"привет", "Привет, мир", true, true},
        {"мир", "мирный", true, false},
        {"ωμέγα", "ΩΜΈΓΑ", false, true},
        {"σοφός", "ΣΟΦΌΣ", true, true}, // final sigma folds with the capital too
        {"café", "CAFÉ crème", true, true},
        {"cafe", "café", false, false}, // accents still count here
        {"straße", "STRASSE", false, true},
    };
    for (const Case& c : cases) {
        const TTextMatcher matcher(QString::fromUtf8(c.text), false, c.wholeWord);
        EXPECT_EQ(matcher.Matches(QString::fromUtf8(c.value)), c.expected)
            << "text '" << c.text << "' value '" << c.value << "'";
    }
}

namespace {

// Two categories and bookmarks in both; 13 lives in a category that is gone.
class FindStepTest : public testing::Test {
protected:
    void SetUp() override
    {
        add(3, 0, -1, "Work news", "");
        add(5, 0, -1, "Home", "");
        add(7, 1, 3, "Daily news", "https://a.example/");
        add(9, 1, 5, "Recipes", "https://news.example/");
        add(11, 1, 5, "More NEWS", "");
        add(13, 1, 99, "Orphan news", "");
    }

    void add(qint32 id, quint8 type, qint32 root, const char* title, const char* url)
    {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = id;
        item.RootType = type;
        item.RootID = root;
        item.Title = QString::fromUtf8(title);
        item.URL = QString::fromUtf8(url);
    }

    TMyBookmark bookmarks;
};

} // namespace

TEST_F(FindStepTest, CategoriesStepAndStartOver)
{
    TFindState state;
    state.Text = QStringLiteral("o"); // both category titles
    // Root, item and found flag, in that order; -1 stands for no current record. The state's What
    // keeps its default, which searches categories.
    TFindPlace place{-1, -1, false};
    place = FindStep(bookmarks, state, place);
    EXPECT_TRUE(place.Found);
    EXPECT_EQ(place.RootID, 3);
    place = FindStep(bookmarks, state, place);
    EXPECT_EQ(place.RootID, 5);
    // No category above 5 matches, so the scan runs again from the beginning and reaches 3.
    place = FindStep(bookmarks, state, place);
    EXPECT_EQ(place.RootID, 3) << "after the last match the search starts over";
    EXPECT_EQ(place.ItemID, -1) << "a category search leaves the found bookmark alone";
}

TEST_F(FindStepTest, BookmarksMakeTheirCategoryCurrent)
{
    TFindState state;
    state.Text = QStringLiteral("news");
    state.What = 1;
    TFindPlace place = FindStep(bookmarks, state, {5, -1, false});
    EXPECT_EQ(place.ItemID, 7);
    EXPECT_EQ(place.RootID, 3);
    // Record 9 has the word only in its URL, so the step goes from 7 to 11.
    place = FindStep(bookmarks, state, place);
    EXPECT_EQ(place.ItemID, 11) << "the URL is not searched by default";
    EXPECT_EQ(place.RootID, 5);
    // A match whose category is gone is stepped past, the place kept.
    place = FindStep(bookmarks, state, place);
    // ItemID moves to 13 although nothing was found; otherwise the next step would land on the
    // same orphan again and not get past it. The category stays 5, because 99 does not exist.
    EXPECT_FALSE(place.Found);
    EXPECT_EQ(place.ItemID, 13);
    EXPECT_EQ(place.RootID, 5);
    place = FindStep(bookmarks, state, place);
    EXPECT_TRUE(place.Found);
    EXPECT_EQ(place.ItemID, 7);
}

TEST_F(FindStepTest, EachFieldAndNoMatchKeepingThePlace)
{
    TFindState state;
    state.What = 1;
    state.Text = QStringLiteral("news.example");
    EXPECT_FALSE(FindStep(bookmarks, state, {5, 11, false}).Found);
    state.InURL = true;
    // 9 lies before the current 11, so it is reached by starting over.
    EXPECT_EQ(FindStep(bookmarks, state, {5, 11, false}).ItemID, 9);

    state.Text = QStringLiteral("nothing like it");
    // Without a match the place comes back as it went in, unlike the orphan case, where ItemID
    // moves on.
    const TFindPlace kept = FindStep(bookmarks, state, {5, 11, false});
    EXPECT_FALSE(kept.Found);
    EXPECT_EQ(kept.RootID, 5);
    EXPECT_EQ(kept.ItemID, 11);
}

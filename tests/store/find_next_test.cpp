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

    auto find = [&](qint32 after, quint8 kind, bool inUrl) {
        return bookmarks.FindNext("news", kind, after, false, false, true, inUrl, false, false);
    };
    // Collection order, only IDs above after-ID.
    EXPECT_EQ(find(-1, 1, true), 9);
    EXPECT_EQ(find(9, 1, true), 11);
    EXPECT_EQ(find(11, 1, true), -1);
    EXPECT_EQ(find(-1, 1, false), 9);
    EXPECT_EQ(find(3, 1, true), 9);
    EXPECT_EQ(find(-1, 0, true), 3);
    EXPECT_EQ(find(3, 0, true), -1);
    // The URL is only searched when selected.
    EXPECT_EQ(bookmarks.FindNext("news.example", 1, -1, false, false, true, false, false, false),
              -1);
    EXPECT_EQ(bookmarks.FindNext("news.example", 1, -1, false, false, false, true, false, false),
              5);
}

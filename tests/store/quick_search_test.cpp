/*
 * Checks the quick search over bookmarks. FoldForSearch reduces text to a form without case and
 * accents, and TQuickSearchIndex lists the bookmarks that contain each word of the search text
 * somewhere in the selected fields. The index is handed the collection on each Find, so one index
 * must follow edits made between calls and even a change of collection. Find gives positions in
 * collection order, FindIDs gives record IDs.
 */
#include "store/quick_search.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

namespace {

TMyBookmarkItem& AddBookmark(TMyBookmark& bookmarks, const char* title, const char* url = "",
                             const char* note = "", const char* keywords = "")
{
    TMyBookmarkItem& item = bookmarks.Add();
    // The new record is already in the collection with ID 0, which does not disturb NextID, since
    // that counts from at least 1.
    item.ID = bookmarks.NextID();
    item.RootType = 1;
    item.Title = QString::fromUtf8(title);
    item.URL = QString::fromUtf8(url);
    item.Note = QString::fromUtf8(note);
    item.Keywords = QString::fromUtf8(keywords);
    return item;
}

// Copies the fields into a collection of its own and searches it with a new index, so no case
// affects another. The fields need a non-zero RootType, or the record would be a category and not
// be listed.
bool Matches(const TMyBookmarkItem& fields, const char* text, TQuickSearchOptions options = {})
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& item = bookmarks.Add();
    item = fields;
    return !TQuickSearchIndex(options).Find(bookmarks, QString::fromUtf8(text)).isEmpty();
}

} // namespace

TEST(QuickSearch, FoldsCaseAndAccentsOfEveryScript)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ärger Café", "arger cafe"},
        {"ΣΟΦΌΣ σοφός", "σοφοσ σοφοσ"},
        {"Straße", "strasse"},
        {"ПРИВЕТ Ёлка", "привет елка"},
        {"Kraków Ångström naïve", "krakow angstrom naive"},
        {"東京 ＡＢＣ", "東京 abc"}, // full-width letters are their plain selves
        {"plain ASCII", "plain ascii"},
    };
    // Folding can change the length, as when sharp s becomes "ss", so positions in the folded text
    // need not fit the original.
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(FoldForSearch(QString::fromUtf8(text)), QString::fromUtf8(folded)) << text;
}

TEST(QuickSearch, MatchingRules)
{
    TMyBookmarkItem item;
    item.RootType = 1;
    item.Title = QStringLiteral("Crème brûlée recipes");
    item.URL = QStringLiteral("https://Kitchen.example.org/desserts");
    item.Note = QStringLiteral("Grandma's\r\nfavourite");
    item.Keywords = QStringLiteral("Москва, ωμέγα");
    TQuickSearchOptions titleOnly;
    // Four fields are searched by default; switching off these three leaves the title.
    titleOnly.InURL = titleOnly.InNote = titleOnly.InKeywords = false;
    TQuickSearchOptions exact;
    // ExactCase also makes accents count: "creme" no longer finds "Crème".
    exact.ExactCase = true;
    TQuickSearchOptions words;
    // WholeWords alone keeps the folding, so "brulee" still finds "brûlée" while "rec" no longer
    // finds "recipes".
    words.WholeWords = true;

    struct Case {
        const char* text;
        TQuickSearchOptions options;
        bool expected;
    };
    const Case cases[] = {
        {"creme", {}, true},                      // accents do not count
        {"BRÛLÉE CRÈME", {}, true},               // any order, any case
        {"recipes kitchen favourite москва", {}, true}, // words from all four fields
        {"recipes pizza", {}, false},             // every word must be there
        {"ΩΜΕΓΑ", {}, true},
        {"  ", {}, false},                        // a blank text finds nothing
        {"recipes\nkitchen", {}, true},           // any white space parts words
        {"recipeskitchen", {}, false},            // no match across two fields
        {"kitchen", titleOnly, false},
        {"crème", titleOnly, true},
        {"creme", exact, false},
        {"Crème Kitchen", exact, true},
        {"crème", exact, false},
        {"rec", words, false},
        {"recipes brulee", words, true},
        {"москва", words, true},                  // "," ends a word
        {"grandma", words, true},                 // so does an apostrophe
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(item, c.text, c.options), c.expected) << "'" << c.text << "'";
}

TEST(QuickSearch, ListsBookmarksInCollectionOrderAndFollowsEdits)
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& category = bookmarks.Add();
    category.ID = 1;
    category.Title = QStringLiteral("news category");
    AddBookmark(bookmarks, "Daily news");
    AddBookmark(bookmarks, "Weather");
    TMyBookmarkItem& gone = AddBookmark(bookmarks, "Old news");
    gone.Deleted = true;
    AddBookmark(bookmarks, "Sports", "https://news.example/");

    // One index serves the whole test, so anything stale from an earlier Find would show up as
    // wrong positions.
    TQuickSearchIndex index;
    const QString news = QStringLiteral("news");
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{1, 4})) << "categories and deleted records are not listed";

    bookmarks.Items(2).Title = QStringLiteral("Weather news");
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{1, 2, 4})) << "an assigned title counts";
    // replace() works on the string itself and assigns no field, so the index cannot rely on
    // assignments to notice the edit.
    bookmarks.Items(1).Title.replace(QStringLiteral("news"), QStringLiteral("paper"));
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{2, 4})) << "a title changed in place counts";
    bookmarks.Items(3).Deleted = false;
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{2, 3, 4})) << "a record brought back counts";
    bookmarks.Items(4).RootType = 0;
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{2, 3})) << "nor is a record made a category";
    // Positions move down by one: Weather is now 1 and Old news 2. Sports, now a category, is 3,
    // and the record added next is 4.
    bookmarks.Delete(0);
    AddBookmark(bookmarks, "Late news", "", "", "urgent");
    EXPECT_EQ(index.Find(bookmarks, news), (QList<int>{1, 2, 4}));
    // The word is in the keywords, and the answer is an ID: 11, the largest ID 9 plus 2.
    EXPECT_EQ(index.FindIDs(bookmarks, QStringLiteral("urgent")), QList<qint32>{bookmarks.Items(4).ID});

    // Another collection, even one with the same number of changes, is read afresh.
    TMyBookmark other;
    AddBookmark(other, "Other news");
    EXPECT_EQ(index.Find(other, news), QList<int>{0});
}

/*
 * Fills collections in memory and checks the two lists derived from them: bookmarks by first
 * letter and host names in use. The records are chosen so that each one tests a rule of inclusion,
 * order or duplicates, and the expected lists therefore depend on the order of the Add calls.
 */
#include "store/browse_lists.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

namespace {

void Add(TMyBookmark& bookmarks, quint8 type, const char* title, const char* url = "")
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = bookmarks.NextID();
    item.RootType = type;
    item.Title = QString::fromUtf8(title);
    item.URL = QString::fromUtf8(url);
}

QStringList Titles(const QList<TLetterLine>& lines)
{
    QStringList titles;
    for (const TLetterLine& line : lines)
        titles.append(line.Title);
    return titles;
}

} // namespace

TEST(BrowseLists, LettersTakeTitlesOfEveryBookmarkByTheirFirstLetter)
{
    TMyBookmark bookmarks;
    Add(bookmarks, 0, "Apple category");  // categories are not listed
    Add(bookmarks, 1, "banana");
    Add(bookmarks, 1, "apricot");
    Add(bookmarks, 1, "Avocado");
    Add(bookmarks, 2, "Almond");           // any kind of bookmark
    Add(bookmarks, 1, "Ärger");            // an accented capital is no A
    Add(bookmarks, 1, "1 apple");          // nor is a digit
    Add(bookmarks, 1, "'apple'");
    Add(bookmarks, 1, "");
    Add(bookmarks, 1, "APRICOT");
    // Index 3 is Avocado, counting the category at 0.
    bookmarks.Items(3).Deleted = true;     // deleted ones too

    // apricot and APRICOT are equal with case aside, so they stay in the order they were added, at
    // indexes 2 and 9.
    EXPECT_EQ(Titles(BookmarksByLetter(bookmarks, u'A')),
              (QStringList{"Almond", "apricot", "APRICOT", "Avocado"})) << "by title, case aside, stable";
    EXPECT_EQ(Titles(BookmarksByLetter(bookmarks, u'B')), QStringList{"banana"});
    EXPECT_TRUE(BookmarksByLetter(bookmarks, u'Z').isEmpty());
    const TLetterLine banana = BookmarksByLetter(bookmarks, u'B').first();
    EXPECT_EQ(banana.ID, bookmarks.Items(1).ID);
}

TEST(BrowseLists, DomainsAreTheHostNamesOnceEach)
{
    TMyBookmark bookmarks;
    Add(bookmarks, 1, "", "https://news.example.org/a");
    Add(bookmarks, 1, "", "https://news.example.org/b");
    Add(bookmarks, 1, "", "https://NEWS.example.org/c");   // letter case counts
    Add(bookmarks, 1, "", "https://example.org/");          // one label less counts
    Add(bookmarks, 1, "", "http://a.io/");                  // 4 characters: left out
    Add(bookmarks, 1, "", "   ");
    Add(bookmarks, 0, "", "ftp://files.example.net/");      // every record
    Add(bookmarks, 1, "", "not an address");

    // Eight records give four names: the two equal news hosts become one, and a.io, the blank
    // address and the text without a host drop out. Unlike the letter list, this one also takes
    // the category's address.
    EXPECT_EQ(UsedDomains(bookmarks),
              (QStringList{"example.org", "files.example.net", "news.example.org", "NEWS.example.org"}));
}

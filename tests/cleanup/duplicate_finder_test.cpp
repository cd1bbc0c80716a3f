#include "cleanup/duplicate_finder.h"

#include "cleanup_fixture.h"

#include <gtest/gtest.h>

using lhtest::AddBookmark;
using lhtest::AddCategory;

namespace {

QList<QList<qint32>> IDsOf(const QList<TDuplicateGroup>& groups)
{
    QList<QList<qint32>> ids;
    for (const TDuplicateGroup& group : groups)
        ids.append(group.IDs);
    return ids;
}

} // namespace

TEST(DuplicateFinder, ExactAndSimilarGroupsKeepTheOldestCopy)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "A");
    AddCategory(c, 2, -1, "B");
    AddBookmark(c, 10, 1, "http://example.com/a", 40010);
    AddBookmark(c, 11, 2, "http://example.com/a", 40005);        // exact copy of 10, older
    AddBookmark(c, 12, 2, "https://www.example.com/a/", 40001);  // another scheme: apart
    AddBookmark(c, 13, 1, "http://www.example.com/a/#top", 0);   // similar to 10 and 11, no date
    AddBookmark(c, 14, 1, "http://example.com/a", 39000).Deleted = true;
    AddBookmark(c, 15, 1, "http://other.example/", 40000);
    AddBookmark(c, 16, 1, "javascript:void(0)", 40000);
    AddBookmark(c, 17, 2, "javascript:void(0)", 39999);
    AddBookmark(c, 18, 1, "", 40000);
    AddBookmark(c, 19, 2, "", 40000);
    AddBookmark(c, 20, 2, "http://other.example?utm_source=feed", 40003);
    AddCategory(c, 21, -1, "http://other.example/");              // a category is no copy

    const TDuplicateBookmarks found = FindDuplicateBookmarks(c);
    EXPECT_EQ(IDsOf(found.Exact), (QList<QList<qint32>>{{10, 11}, {16, 17}}));
    EXPECT_EQ(found.Exact[0].KeptID, 11);
    EXPECT_EQ(found.Exact[1].KeptID, 17);
    // The javascript: pair is one stored address, so no similar group of its own.
    EXPECT_EQ(IDsOf(found.Similar), (QList<QList<qint32>>{{10, 11, 13}, {15, 20}}));
    EXPECT_EQ(found.Similar[0].KeptID, 11); // 13 has no date
    EXPECT_EQ(found.Similar[1].KeptID, 15);
    // Folding by similar addresses takes each copy once: the exact pair 10, 11 lies inside.
    EXPECT_EQ(IDsOf(SimilarOrExactGroups(found)), (QList<QList<qint32>>{{10, 11, 13}, {15, 20}, {16, 17}}));
}

TEST(DuplicateFinder, CategoriesOfOneNameUnderOneParent)
{
    TMyBookmark c;
    AddCategory(c, 1, -1, "News");
    AddCategory(c, 2, -1, "Tools");
    AddCategory(c, 3, -1, " News ");
    AddCategory(c, 4, 2, "News");    // another parent
    AddCategory(c, 5, 2, "news");    // another name
    AddCategory(c, 6, -1, "News").Deleted = true;
    AddBookmark(c, 7, -1, "http://example.com/").Title = "News";

    const QList<TDuplicateGroup> groups = FindDuplicateCategories(c);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].IDs, (QList<qint32>{1, 3}));
    EXPECT_EQ(groups[0].KeptID, 1);
}

/*
 * Checks the four ways to change the case of a title, first on single texts and then on a whole
 * collection. TransformTitles works on the kinds of records chosen by its two flags and returns
 * how many titles changed, while CountTitleChanges gives that number without changing anything.
 * The collection test runs its steps on the same records, so later expectations build on earlier
 * changes.
 */
#include "store/title_transform.h"

#include "store/my_bookmark.h"

#include <gtest/gtest.h>

TEST(TitleTransform, FourKindsOnEveryScript)
{
    struct Case {
        const char* title;
        const char* lower;
        const char* upper;
        const char* firstUpper;
        const char* eachWordUpper;
    };
    // FirstUpper also lowers the rest: "hello wORLD_foo 2bar" becomes "Hello world_foo 2bar".
    // EachWordUpper raises the b in "2bar" because a digit starts a word.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"hello wORLD_foo 2bar", "hello world_foo 2bar", "HELLO WORLD_FOO 2BAR", "Hello world_foo 2bar",
         "Hello World_Foo 2Bar"},
        {"привет МИР", "привет мир", "ПРИВЕТ МИР", "Привет мир", "Привет Мир"},
        {"ωμέγα άλφα", "ωμέγα άλφα", "ΩΜΈΓΑ ΆΛΦΑ", "Ωμέγα άλφα", "Ωμέγα Άλφα"},
        {"élan;ÉTÉ.çà", "élan;été.çà", "ÉLAN;ÉTÉ.ÇÀ", "Élan;été.çà", "Élan;Été.Çà"},
        {"a-b'c", "a-b'c", "A-B'C", "A-b'c", "A-b'c"}, // only blank _ ; . , and digits start words
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(TransformTitle(title, TTitleCase::Lower), QString::fromUtf8(c.lower)) << c.title;
        EXPECT_EQ(TransformTitle(title, TTitleCase::Upper), QString::fromUtf8(c.upper)) << c.title;
        EXPECT_EQ(TransformTitle(title, TTitleCase::FirstUpper), QString::fromUtf8(c.firstUpper)) << c.title;
        EXPECT_EQ(TransformTitle(title, TTitleCase::EachWordUpper), QString::fromUtf8(c.eachWordUpper)) << c.title;
    }
}

namespace {
const QString kCaption = QStringLiteral("Title transformation");
constexpr TDateTime kNow = 46000.5;
} // namespace

TEST(TitleTransform, ChangesTheChosenKindsOfRecordsOnly)
{
    TMyBookmark bookmarks;
    // One record of each type, so the position in the collection equals the type.
    for (quint8 type : {0, 1, 2}) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = bookmarks.NextID();
        item.RootType = type;
        item.Title = QStringLiteral("Москва");
    }
    // Three titles would change, but type 2 is covered by neither flag.
    EXPECT_EQ(CountTitleChanges(bookmarks, TTitleCase::Upper, true, true), 2);
    EXPECT_EQ(CountTitleChanges(bookmarks, TTitleCase::FirstUpper, true, true), 0) << "already so";
    // Has to run before the first real change, or Changed would already be set.
    EXPECT_EQ(TransformTitles(bookmarks, TTitleCase::FirstUpper, true, true, kCaption, kNow), 0);
    EXPECT_FALSE(bookmarks.Changed) << "nothing changed";
    // Only the first flag is set, so type 0 changes and type 1 does not; the Lower call below is
    // the reverse.
    EXPECT_EQ(TransformTitles(bookmarks, TTitleCase::Upper, true, false, kCaption, kNow), 1);
    EXPECT_TRUE(bookmarks.Changed);
    EXPECT_EQ(bookmarks.Items(0).Title, QStringLiteral("МОСКВА"));
    EXPECT_EQ(bookmarks.Items(1).Title, QStringLiteral("Москва"));
    TransformTitles(bookmarks, TTitleCase::Lower, false, true, kCaption, kNow);
    EXPECT_EQ(bookmarks.Items(0).Title, QStringLiteral("МОСКВА"));
    EXPECT_EQ(bookmarks.Items(1).Title, QStringLiteral("москва"));
    EXPECT_EQ(bookmarks.Items(2).Title, QStringLiteral("Москва")) << "other kinds of records keep their titles";
}

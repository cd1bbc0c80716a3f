/*
 * Checks the list of typed addresses: WithTypedURL works out the new list, RememberTypedURL stores
 * it in the registry as numbered values, and ReadTypedURLs reads it back in the order of the
 * numbers.
 */
#include "web/typed_urls.h"

#include "platform/registry.h"
#include "platform/registry_hive_cache.h"
#include "system/registry_helpers.h"

#include <gtest/gtest.h>

TEST(TypedURLs, NewestFirstWithoutRepeatsAndAtMostTwentyFive)
{
    const QStringList start{"http://b/", "http://a/"};
    // Spaces are trimmed, a repeated address moves to the front instead of appearing twice, and a
    // blank one changes nothing.
    EXPECT_EQ(WithTypedURL(start, "  http://c/ "), (QStringList{"http://c/", "http://b/", "http://a/"}));
    EXPECT_EQ(WithTypedURL(start, "http://a/"), (QStringList{"http://a/", "http://b/"}));
    EXPECT_EQ(WithTypedURL(start, "   "), start);

    QStringList full;
    for (int i = 0; i < kMaxTypedURLs; ++i)
        full << QStringLiteral("http://h%1/").arg(i);
    // With n as the maximum, the full list runs from h0 to h(n-1). The new address pushes out the
    // last one, so h(n-2) ends the list.
    const QStringList after = WithTypedURL(full, "http://new/");
    ASSERT_EQ(after.size(), kMaxTypedURLs);
    EXPECT_EQ(after.first(), "http://new/");
    EXPECT_EQ(after.last(), QStringLiteral("http://h%1/").arg(kMaxTypedURLs - 2));
}

TEST(TypedURLs, StoredAsNumberedValuesInTheOrderTheListerReads)
{
    {
        // A hand-written key: numbers out of order and a value that is no address.
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(kTypedUrlsKey), true));
        registry.WriteString("url2", "http://second/");
        registry.WriteString("url1", "http://first/");
        registry.WriteString("Other", "kept");
    }
    EXPECT_EQ(ReadTypedURLs(), (QStringList{"http://first/", "http://second/"}));
    ASSERT_TRUE(RememberTypedURL("http://second/"));
    // Read after the first call, so that only the second one is counted.
    const int savesBefore = THiveCache::SaveCount();
    ASSERT_TRUE(RememberTypedURL("http://third/"));
    EXPECT_EQ(THiveCache::SaveCount(), savesBefore + 1) << "one typed address saves the hive once";

    EXPECT_EQ(ReadTypedURLs(), (QStringList{"http://third/", "http://second/", "http://first/"}));
    QStringList listed;
    // GetTypedURLs also lists values that are not numbered addresses, so kept appears here but not
    // in ReadTypedURLs.
    GetTypedURLs(listed);
    EXPECT_EQ(listed, (QStringList{"kept", "http://third/", "http://second/", "http://first/"}));
}

TEST(TypedURLs, TheFirstAddressMakesTheKeyInTheSameSave)
{
    // No key has been made at this point, so creating it and writing the value must share one
    // save.
    const int savesBefore = THiveCache::SaveCount();
    ASSERT_TRUE(RememberTypedURL("http://first/"));
    EXPECT_EQ(THiveCache::SaveCount(), savesBefore + 1);
    EXPECT_EQ(ReadTypedURLs(), QStringList{"http://first/"});
}

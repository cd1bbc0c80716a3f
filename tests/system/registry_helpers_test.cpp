/*
 * Checks the desktop folders, the list of typed addresses and the browser's start page, the last
 * two through values kept in the registry. Both registry tests begin by reading something that
 * must not exist yet, so they need a store that no earlier test has filled.
 */
#include "system/registry_helpers.h"

#include "platform/app_paths.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

TEST(RegistryHelpers, ShellFoldersComeFromTheDesktop)
{
    EXPECT_EQ(GetFavoritesFolder(), UserFavoritesFolder());
    EXPECT_EQ(GetAppDataFolder(), XdgDataHome());
    EXPECT_FALSE(GetAppDataFolder().isEmpty());
}

TEST(RegistryHelpers, TypedUrlsInValueOrderOnlyWhenTheKeyExists)
{
    QStringList list{"kept"};
    GetTypedURLs(list);
    EXPECT_EQ(list, QStringList{"kept"});

    {
        // The block ends the registry object's life before GetTypedURLs reads the key.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(kTypedUrlsKey), true));
        registry.WriteString("url2", "http://second.example/");
        registry.WriteString("url1", "http://first.example/");
        registry.WriteInteger("count", 2);
        registry.WriteString("url10", "http://tenth.example/");
    }
    // Strings are appended after "kept" in the order they were written, not by number, and the
    // integer value "count" is left out.
    GetTypedURLs(list);
    EXPECT_EQ(list, (QStringList{"kept", "http://second.example/", "http://first.example/", "http://tenth.example/"}));
}

TEST(RegistryHelpers, StartPageReadsEmptyUntilWritten)
{
    EXPECT_EQ(GetBrowserStartPage(), QString());
    SetBrowserStartPage("http://home.example/");
    EXPECT_EQ(GetBrowserStartPage(), QStringLiteral("http://home.example/"));
    EXPECT_EQ(ReadUserRegString(QString::fromLatin1(kBrowserMainKey), "Start Page"),
              QStringLiteral("http://home.example/"));
    SetBrowserStartPage("about:blank");
    EXPECT_EQ(GetBrowserStartPage(), QStringLiteral("about:blank"));
}

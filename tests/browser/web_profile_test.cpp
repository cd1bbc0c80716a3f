/*
 * Checks that the browser profile is one shared object that persists to disk, with its cookies,
 * cache and storage kept under the isolated home's data folder.
 */
#include "web/web_profile.h"

#include "platform/app_paths.h"
#include "platform/web_sandbox.h"
#include "support/isolated_home.h"

#include <QWebEngineProfile>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(WebProfile, KeepsCookiesCacheAndStorageInTheProgramsDataFolder)
{
    // Comes before the profile is first asked for, because Chromium refuses to start as root while
    // its sandbox is on.
    SwitchWebSandboxOffForRoot(::geteuid());
    QWebEngineProfile* profile = LinkhoardWebProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(LinkhoardWebProfile(), profile);
    EXPECT_FALSE(profile->isOffTheRecord());
    EXPECT_EQ(profile->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
    EXPECT_EQ(profile->httpCacheType(), QWebEngineProfile::DiskHttpCache);

    const QString folder = lhtest::currentHome().dataHome();
    EXPECT_TRUE(profile->persistentStoragePath().startsWith(folder)) << profile->persistentStoragePath().toStdString();
    EXPECT_TRUE(profile->cachePath().startsWith(folder)) << profile->cachePath().toStdString();
    EXPECT_TRUE(LinkhoardWebProfileFolder().startsWith(UserDataFolder()));
}

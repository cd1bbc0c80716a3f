/*
 * Checks the folder functions against the home that lhtest::currentHome() sets up, first with its
 * environment in force and then with single variables taken away. The functions read the
 * environment when called, so a test changes a variable first and asks for the folder afterwards.
 * Folder results are compared as plain strings, which makes the closing slash part of what is
 * checked.
 */
#include "platform/app_paths.h"

#include "support/isolated_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// cleanPath drops a trailing slash, so adding one afterwards gives exactly one whether or not the
// path came with it.
QString withSlash(const QString& path) { return QDir::cleanPath(path) + '/'; }

} // namespace

TEST(AppPaths, FoldersFollowTheEnvironmentAndEndWithSlash)
{
    auto& home = lhtest::currentHome();
    EXPECT_EQ(ProgramFolder(), withSlash(home.appHome()));
    EXPECT_EQ(UserConfigFolder(), home.configHome() + "/TW Linkhoard/");
    EXPECT_EQ(UserDataFolder(), home.dataHome() + "/TW Linkhoard/");
    EXPECT_EQ(RuntimeFolder(), home.runtimeDir() + '/');
    EXPECT_EQ(XdgDataHome(), home.dataHome());
    EXPECT_EQ(UserFavoritesFolder(), home.root() + "/home/Favorites");
    EXPECT_EQ(AutostartFolder(), home.configHome() + "/autostart");
    EXPECT_EQ(ProgramFile(), QCoreApplication::applicationFilePath());
}

TEST(AppPaths, ProgramFolderWithoutOverrideIsTheWritableProgramFolder)
{
    ::unsetenv("LINKHOARD_HOME");
    // The test program lies in the (writable) build tree.
    EXPECT_EQ(ProgramFolder(), withSlash(QCoreApplication::applicationDirPath()));
}

TEST(AppPaths, RuntimeFolderWithoutXdgRuntimeDirIsPrivate)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    // Keep the fallback folder inside the test's home.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    ::setenv("TMPDIR", QFile::encodeName(lhtest::currentHome().root()).constData(), 1);
    // Puts TMPDIR back when the test ends, also when a failed ASSERT returns early. A null value
    // means the variable was not set, so it is unset again rather than set to an empty string.
    struct Restore {
        QByteArray value;
        ~Restore() { value.isNull() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", value.constData(), 1); }
    } restore{oldTmp};
    const QString folder = RuntimeFolder();
    ASSERT_TRUE(folder.startsWith(lhtest::currentHome().root()));
    ASSERT_TRUE(folder.endsWith('/'));
    const QFileInfo info(folder);
    ASSERT_TRUE(info.isDir());
    // Masks out the owner's bits: a folder with mode 0700 leaves nothing here, while 0750 would
    // leave ReadGroup and ExeGroup.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther
                                    | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(RuntimeFolder(), folder) << "both instances must agree on the folder";
}

TEST(AppPaths, ShippedResourcesAreFoundFromTheBuildTree)
{
    for (const char* name : {"languages", "help"}) {
        const QString folder = ShippedResourceFolder(QString::fromLatin1(name));
        EXPECT_TRUE(folder.endsWith(QString::fromLatin1(name) + '/')) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << name;
    }
    // An unknown name gives an empty string, not a path to a folder that does not exist.
    EXPECT_TRUE(ShippedResourceFolder(QStringLiteral("no-such-resource")).isEmpty());
}

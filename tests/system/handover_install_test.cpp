/*
 * Tests the ways a browser is set up to hand pages over: a script page with a context menu key,
 * and a desktop entry for linkhoard links. The tests install into the isolated home, then read
 * back the files and registry values. Repeated installs show what is rewritten and what is left as
 * the user changed it. The last test runs the whole browser set-up from an installed folder and
 * from a build tree.
 */
#include "system/handover_install.h"

#include "platform/app_paths.h"
#include "platform/link_handler_entry.h"
#include "platform/registry.h"
#include "support/isolated_home.h"
#include "system/handover_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A file that can't be read gives an empty array, so a missing file shows up as a failed
// comparison in the calling test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString menuKey()
{
    return QString::fromLatin1(kMenuExtKey) + QStringLiteral("\\Add to TW Linkhoard");
}

} // namespace

TEST(HandOverInstall, PageScriptHasItsSixteenLinesWithQuotesDoubled)
{
    // Within a VBScript string a quote is written twice, so \"b\" in the folder becomes \"\"b\"\".
    // In the expected run line the tripled quotes open or close the string and put one real quote
    // around the launcher's path, which keeps a path with blanks together.
    const QByteArray script = PageScriptText(QStringLiteral("/home/a \"b\"/config/"), QStringLiteral("/opt/lh/"));
    const QList<QByteArray> lines = script.split('\n');
    ASSERT_EQ(lines.size(), 17);  // the last line end closes line 16
    EXPECT_TRUE(lines.last().isEmpty());
    const char* expected[] = {
        "<script language=\"VBScript\">",
        "Dim ss, ow, od, dn, da",
        "Set ow = window.external.menuArguments",
        "Set od = ow.document",
        "dn = od.Title",
        "da = od.URL",
        "Set fso = CreateObject(\"Scripting.FileSystemObject\")",
        "Set f = fso.CreateTextFile(\"/home/a \"\"b\"\"/config/linkhoard.tmp\")",
        "f.WriteLine dn",
        "f.WriteLine da",
        "Set f = Nothing",
        "Set fso = Nothing",
        "Set ss = CreateObject(\"WScript.Shell\")",
        "ss.run \"\"\"/opt/lh/linkhoardsvc\"\"\",1",
        "Set ss = nothing",
        "</script>",
    };
    // Splitting at the line feed leaves the carriage return of each CR LF on the line, so it is
    // added to the expected text.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(lines.at(i), QByteArray(expected[i]) + '\r') << "line " << i + 1;
}

TEST(HandOverInstall, EveryStartRewritesTheScriptButWritesTheMenuKeyOnlyWhenMissing)
{
    const QString appData = lhtest::currentHome().dataHome();
    const QString script = HandOverConfigFolder(appData) + QStringLiteral("linkhoard.htm");
    InstallContextMenuHandOver(appData, QStringLiteral("/opt/lh/linkhoard"));
    EXPECT_TRUE(QFileInfo(HandOverConfigFolder(appData)).isDir());
    // The script gets the folder of the program passed in: /opt/lh/linkhoard gives /opt/lh/.
    EXPECT_EQ(readAll(script), PageScriptText(HandOverConfigFolder(appData), QStringLiteral("/opt/lh/")));
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKeyReadOnly(menuKey()));
        EXPECT_EQ(registry.ReadString(QString()), script);
        // The length is given because the data contains zero bytes; without it the array would end
        // after the first byte.
        EXPECT_EQ(registry.ReadBinaryData(QStringLiteral("Context")), QByteArray("\x0B\x00\x00\x00", 4));
    }

    // The user's changes to the key survive; the script is the program's own.
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(menuKey(), false));
        // One value is changed and the other removed, so an install that restored either of them
        // would be noticed below.
        registry.WriteString(QString(), QStringLiteral("/elsewhere.htm"));
        registry.DeleteValue(QStringLiteral("Context"));
    }
    // With the script deleted and another program path passed, the next install has to write it
    // anew with /usr/bin/ in it.
    QFile::remove(script);
    InstallContextMenuHandOver(appData, QStringLiteral("/usr/bin/linkhoard"));
    EXPECT_EQ(readAll(script), PageScriptText(HandOverConfigFolder(appData), QStringLiteral("/usr/bin/")));
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKeyReadOnly(menuKey()));
        EXPECT_EQ(registry.ReadString(QString()), QStringLiteral("/elsewhere.htm"));
        EXPECT_FALSE(registry.ValueExists(QStringLiteral("Context")));
    }

    // A deleted key comes back.
    TRegistry().DeleteKey(menuKey());
    // Only the absence of the whole key makes the install write it again, and then with the
    // script's path as before.
    InstallContextMenuHandOver(appData, QStringLiteral("/usr/bin/linkhoard"));
    EXPECT_EQ(ReadUserRegString(menuKey(), QString()), script);
}

TEST(HandOverInstall, LinkHandlerIsWrittenRegisteredAndFollowsTheLauncher)
{
    const QString entry = LinkHandlerEntryPath();
    EXPECT_EQ(entry, XdgDataHome() + QStringLiteral("/applications/tw-linkhoard-handler.desktop"));
    // The result tells whether the entry was written: true here, false further down when the same
    // launcher is passed again.
    EXPECT_TRUE(InstallLinkHandler(QStringLiteral("/opt/my lh/linkhoardsvc")));
    const QByteArray text = readAll(entry);
    // The blank in the folder name makes quotes necessary in the Exec line; the path in /usr/bin
    // below is written without them.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/my lh/linkhoardsvc\" --from-link %u\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nMimeType=x-scheme-handler/linkhoard;\n"));
    EXPECT_TRUE(readAll(XdgConfigHome() + QStringLiteral("/mimeapps.list"))
                    .contains("x-scheme-handler/linkhoard=tw-linkhoard-handler.desktop"))
        << "registered through xdg-mime in the isolated home";

    // The same launcher leaves the entry as the user keeps it; another one rewrites it.
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The added line serves as a mark: it survives as long as the entry is left alone and vanishes
    // when the entry is rewritten.
    file.write("X-Mine=1\n");
    file.close();
    EXPECT_FALSE(InstallLinkHandler(QStringLiteral("/opt/my lh/linkhoardsvc")));
    EXPECT_TRUE(readAll(entry).contains("X-Mine=1"));
    EXPECT_TRUE(InstallLinkHandler(QStringLiteral("/usr/bin/linkhoardsvc")));
    EXPECT_TRUE(readAll(entry).contains("\nExec=/usr/bin/linkhoardsvc --from-link %u\n"));
    EXPECT_FALSE(readAll(entry).contains("X-Mine"));
}

TEST(HandOverInstall, OnlyABuildTreeRegistersItsLauncherForTheUser)
{
    // An installed program's package declares the handler; a per-user entry would shadow it.
    const QString root = lhtest::currentHome().root();
    const QString installed = root + QStringLiteral("/usr/bin");
    const QString build = root + QStringLiteral("/build/src");
    // Both folders get an executable launcher, so the CMake cache written below is the only thing
    // that tells them apart.
    for (const QString& folder : {installed, build}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile launcher(folder + QStringLiteral("/linkhoardsvc"));
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.setPermissions(launcher.permissions() | QFile::ExeOwner);
    }
    // The cache lies in build, one level above the launcher's folder build/src, so the search has
    // to look in parent folders too.
    QFile cache(root + QStringLiteral("/build/CMakeCache.txt"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // This cache entry names the source folder, which BuildSourceTree is expected to return.
    cache.write("CMAKE_HOME_DIRECTORY:INTERNAL=" + QFile::encodeName(root) + "/source\n");
    cache.close();
    EXPECT_EQ(BuildSourceTree(build), root + QStringLiteral("/source"));
    EXPECT_TRUE(BuildSourceTree(installed).isEmpty());

    const QString appData = lhtest::currentHome().dataHome();
    // The installed program goes first, while no entry exists yet; after the build tree's call the
    // check for a missing entry would prove nothing.
    InstallBrowserHandOver(appData, installed + QStringLiteral("/linkhoard"));
    EXPECT_FALSE(QFileInfo::exists(LinkHandlerEntryPath()));
    InstallBrowserHandOver(appData, build + QStringLiteral("/linkhoard"));
    EXPECT_TRUE(readAll(LinkHandlerEntryPath()).contains(QFile::encodeName(build) + "/linkhoardsvc --from-link %u"));
}

#include "platform/registry.h"

#include "platform/app_paths.h"
#include "platform/autostart_entries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kParams = QStringLiteral("Software\\TarvelWorks\\LinkHoard\\Parameters");
const QString kRun = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kShellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when neither group nor others have any permission; the owner's own bits are not looked at.
bool ownerOnly(const QString& path)
{
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return (QFile(path).permissions() & others) == QFile::Permissions();
}

} // namespace

TEST(Registry, ValuesRoundTripThroughTheHiveFile)
{
    // Backslashes, quotes, a line break and non-ASCII letters each need care in a text format that
    // has one value to a line.
    const QString awkward = QStringLiteral("C:\\path \"quoted\"\nline two = ünïcode");
    {
        TRegistry writer;
        ASSERT_TRUE(writer.OpenKey(kParams, true));
        writer.WriteString(QStringLiteral("AppPath"), QStringLiteral("/opt/linkhoard"));
        writer.WriteInteger(QStringLiteral("Count"), -42);
        writer.WriteBinaryData(QStringLiteral("Blob"), QByteArray("\x00\x7f\xff", 3));
        writer.WriteString(QStringLiteral("Odd \"name\""), awkward);
        // The empty name is a value of its own, the default value of the key.
        writer.WriteString(QString(), QStringLiteral("default value"));
        // Names ignore case, so this replaces the value of AppPath and keeps its place and first
        // spelling in the list.
        writer.WriteString(QStringLiteral("APPPATH"), QStringLiteral("/usr/bin/linkhoard"));
    }
    // A new object reads the file afresh; paths and names ignore case.
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey(kParams.toUpper(), false));
    EXPECT_EQ(reader.ReadString(QStringLiteral("apppath")), QStringLiteral("/usr/bin/linkhoard"));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Count")), -42);
    EXPECT_EQ(reader.ReadBinaryData(QStringLiteral("Blob")), QByteArray("\x00\x7f\xff", 3));
    EXPECT_EQ(reader.ReadString(QStringLiteral("odd \"NAME\"")), awkward);
    EXPECT_EQ(reader.ReadString(QString()), QStringLiteral("default value"));
    // A missing string reads as empty, while a missing integer throws below, since no number could
    // stand for absence. Reading a value as the wrong type throws in both directions.
    EXPECT_EQ(reader.ReadString(QStringLiteral("missing")), QString());
    EXPECT_EQ(reader.GetValueNames(),
              (QStringList{"AppPath", "Count", "Blob", "Odd \"name\"", ""})) << "insertion order, first spelling";
    EXPECT_EQ(reader.GetDataType(QStringLiteral("Count")), TRegDataType::rdInteger);
    EXPECT_EQ(reader.GetDataType(QStringLiteral("missing")), TRegDataType::rdUnknown);
    EXPECT_THROW(reader.ReadInteger(QStringLiteral("AppPath")), ERegistryException);
    EXPECT_THROW(reader.ReadString(QStringLiteral("Count")), ERegistryException);
    EXPECT_THROW(reader.ReadInteger(QStringLiteral("missing")), ERegistryException);

    const QString hive = TRegistry::HiveFile(HKEY_CURRENT_USER);
    EXPECT_TRUE(hive.startsWith(UserConfigFolder()));
    EXPECT_TRUE(ownerOnly(hive));
    EXPECT_FALSE(QFile::exists(TRegistry::HiveFile(HKEY_LOCAL_MACHINE))) << "roots are kept apart";
}

TEST(Registry, KeysOpenCreateAndDelete)
{
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Nobody"), false));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Nobody")));
    // Backslashes at either end are dropped from the path; the one in front also makes it start at
    // the root.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\A\\B\\"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\A\\B"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("C"), true)) << "relative to the open key";
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\A\\B\\C"));
    reg.WriteString(QStringLiteral("v"), QStringLiteral("x"));
    // Absolute because of the leading backslash, although Software\A\B\C is the open key.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\software\\a")));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\A"), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"B"});
    // With no key open there is nowhere to write, so the next call throws. Later paths without a
    // leading backslash start at the root again.
    reg.CloseKey();
    EXPECT_THROW(reg.WriteString(QStringLiteral("v"), QStringLiteral("x")), ERegistryException);

    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("Software\\A\\B")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\A\\B\\C"))) << "the whole subtree goes";
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\A")));
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("Software\\A\\B")));

    // Opening succeeds, but writes through this object are refused until a key is opened for
    // writing.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\A")));
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("n"), 1), ERegistryException);
}

TEST(Registry, DeleteValueAndDamagedHiveLines)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kParams, true));
    reg.WriteString(QStringLiteral("a"), QStringLiteral("1"));
    reg.WriteString(QStringLiteral("b"), QStringLiteral("2"));
    // Deleting ignores case too, so the second attempt finds nothing and returns false.
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("A")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("a")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("a")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("b")));

    // A hand-damaged line is skipped; the rest of the hive still reads.
    const QString hive = TRegistry::HiveFile(HKEY_CURRENT_USER);
    QByteArray text = readAll(hive);
    // The first line has a bad number and the second a quote that is not closed. The good line
    // after them proves that reading goes on.
    text.append("\"broken\"=dword:zz\n\"unclosed=\"x\n\"c\"=\"3\"\n");
    QFile file(hive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // The same object sees the text written behind its back. The new lines fall under the last key
    // in the file, the one still open here.
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"b", "c"}));
}

TEST(Registry, RunValueIsAnAutostartEntry)
{
    const QString program = QStringLiteral("/opt/TW Linkhoard/linkhoard");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kRun, false)) << "the Run key always exists";
    reg.WriteString(QStringLiteral("TW Linkhoard"), program);

    // The file name comes from the value name: TW Linkhoard turns into lower case with a hyphen
    // for the space.
    const QString entry = AutostartFolder() + "/tw-linkhoard.desktop";
    const QByteArray text = readAll(entry);
    EXPECT_TRUE(text.contains("Exec=\"/opt/TW Linkhoard/linkhoard\"\n")) << text.constData();
    EXPECT_TRUE(text.contains("Type=Application\n"));
    EXPECT_EQ(TRegistry().OpenKey(kRun, false), true);
    EXPECT_EQ(reg.ReadString(QStringLiteral("tw linkhoard")), program);
    EXPECT_FALSE(QFile::exists(TRegistry::HiveFile(HKEY_CURRENT_USER))) << "nothing of it in the hive";

    // Another program's entry is neither listed nor taken over.
    QFile foreign(AutostartFolder() + "/other.desktop");
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    foreign.close();
    // The name Other would suggest other.desktop, which belongs to someone else, so the entry has
    // to go into another file. The foreign file keeps its Exec line.
    reg.WriteString(QStringLiteral("Other"), QStringLiteral("/bin/ours"));
    EXPECT_TRUE(readAll(AutostartFolder() + "/other.desktop").contains("Exec=other\n"));
    // Other was written second but comes first, unlike in the hive, where values keep the order in
    // which they were written.
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"Other", "TW Linkhoard"}));

    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("TW Linkhoard")));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("TW Linkhoard")));
    // The Run key is still open. An autostart entry holds a command line, so a number is refused.
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("n"), 1), ERegistryException);
}

TEST(Registry, ExecLineQuotesWhatTheDesktopWouldSplit)
{
    // A space or a special character puts the path in quotes, and inside them the dollar sign,
    // backslash, backtick and double quote each get a backslash. A percent sign is doubled because
    // it starts a field code, but needs no quotes by itself.
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/linkhoard", "/usr/bin/linkhoard"},
        {"/home/a b/linkhoard", "\"/home/a b/linkhoard\""},
        {"/x/$HOME\\`q\"", "\"/x/\\$HOME\\\\\\`q\\\"\""},
        {"/x/100%", "/x/100%%"},
    };
    for (const auto& [program, exec] : cases)
        EXPECT_EQ(TAutostartEntries::ExecLine(program), exec) << program.toStdString();
}

TEST(Registry, ShellFoldersComeFromTheDesktop)
{
    EXPECT_EQ(ReadUserRegString(kShellFolders, QStringLiteral("AppData")), XdgDataHome());
    // Value names ignore case for these folders too.
    EXPECT_EQ(ReadUserRegString(kShellFolders, QStringLiteral("favorites")), UserFavoritesFolder());
    // A missing key gives an empty string here and does not throw.
    EXPECT_EQ(ReadUserRegString(QStringLiteral("Software\\Missing"), QStringLiteral("x")), QString());

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kShellFolders, false));
    // AppData is supplied by the desktop and cannot be overwritten, whereas a name the desktop
    // does not supply, such as My Music, is stored like an ordinary value.
    EXPECT_THROW(reg.WriteString(QStringLiteral("AppData"), QStringLiteral("/elsewhere")), ERegistryException);
    reg.WriteString(QStringLiteral("My Music"), QStringLiteral("/music"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("My Music")), QStringLiteral("/music"));
    EXPECT_TRUE(reg.GetValueNames().contains(QStringLiteral("Favorites")));
}

TEST(Registry, TwoProgramsWritingAtOnceLoseNothing)
{
    // Each process makes its own TRegistry after the fork and uses its own name prefix, so the two
    // sets of values cannot overlap.
    const auto writeMany = [](const QString& prefix) {
        TRegistry reg;
        if (!reg.OpenKey(kParams, true))
            return false;
        for (int i = 0; i < 25; ++i)
            reg.WriteInteger(prefix + QString::number(i), i);
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit keeps the child from running on into the rest of the test program; its status tells
    // the parent whether the key could be opened.
    if (child == 0)
        ::_exit(writeMany(QStringLiteral("child")) ? 0 : 1);
    // EXPECT and not ASSERT, so that the child is still waited for after a failure.
    EXPECT_TRUE(writeMany(QStringLiteral("parent")));
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kParams));
    // 25 values from each process. A writer that saved a hive read before the other's last write
    // would drop values and leave fewer than 50.
    EXPECT_EQ(reg.GetValueNames().size(), 50);
}

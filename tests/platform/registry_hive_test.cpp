/*
 * Checks that TRegistry loads large hive files quickly, and that it keeps the parsed hive between
 * reads yet notices when the file changes. The hives are written as text straight to the file,
 * past the registry class, and then read through it. The time limits are generous, so that they
 * catch repeated or quadratic work and not a slow machine.
 */
#include "platform/registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace {

// QSaveFile replaces the hive on commit, so a reader finds either the old or the new file whole. A
// failed ASSERT leaves this helper but not the test that called it.
void WriteHive(const QByteArray& text)
{
    const QString path = TRegistry::HiveFile(HKEY_CURRENT_USER);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    ASSERT_TRUE(file.commit());
}

// The first level is Deep itself: DeepPath(3) gives Deep\Level1\Level2.
QByteArray DeepPath(int levels)
{
    QByteArray path = "Deep";
    for (int level = 1; level < levels; ++level)
        path += "\\Level" + QByteArray::number(level);
    return path;
}

} // namespace

// Hives that a damaged or hostile file can hold: each used to take from seconds to minutes
// to load, and was loaded again at every call.
TEST(RegistryHive, DeepAndWideHivesLoadInTimeProportionalToTheirSize)
{
    const int levels = 600;
    QByteArray everyLevel;
    for (int level = 1; level <= levels; ++level)
        everyLevel += "[" + DeepPath(level) + "]\n";
    QByteArray manyKeys;
    QByteArray manyValues = "[Wide]\n";
    for (int i = 0; i < 20000; ++i) {
        manyKeys += "[Many\\Key" + QByteArray::number(i) + "]\n\"v\"=\"" + QByteArray::number(i) + "\"\n";
        // dword values are written in hexadecimal, so v19999 is stored as 4e1f.
        manyValues += "\"v" + QByteArray::number(i) + "\"=dword:" + QByteArray::number(i, 16) + "\n";
    }
    // A value belongs to the key header above it. In the second row that is the last header, which
    // is the deepest key.
    const struct {
        const char* name;
        QByteArray hive;
        QString key;
        QString value;
        QString expected;
    } cases[] = {
        {"only the deepest key", "[" + DeepPath(levels) + "]\n\"x\"=\"deep\"\n", DeepPath(levels), "x", "deep"},
        {"every level", everyLevel + "\"x\"=\"deep\"\n", DeepPath(levels), "x", "deep"},
        {"many keys", manyKeys, "Many\\Key19999", "v", "19999"},
        {"many values", manyValues + "\"last\"=\"wide\"\n", "Wide", "last", "wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteHive(c.hive);
        QElapsedTimer timer;
        // Started after the hive is written, so that just loading and reading count.
        timer.start();
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(c.key));
        EXPECT_EQ(reg.ReadString(c.value), c.expected);
        EXPECT_LT(timer.elapsed(), 3000);
    }

    WriteHive(everyLevel + manyValues);
    TRegistry reg;
    // DeepPath(599) ends at Level598, whose single subkey is Level599.
    ASSERT_TRUE(reg.OpenKeyReadOnly(DeepPath(levels - 1)));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Level599"});
    // The leading backslash starts from the root; without it the path would be taken relative to
    // the deep key that is open.
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Wide"));
    EXPECT_EQ(reg.GetValueNames().size(), 20000);
    EXPECT_EQ(reg.ReadInteger("V19999"), 19999);
}

TEST(RegistryHive, ReadsUseTheParsedHiveUntilTheFileChanges)
{
    // Big enough that parsing it at each of the 2000 reads would far exceed the limit of 2
    // seconds, which allows 1 ms a read.
    QByteArray large;
    for (int i = 0; i < 50000; ++i)
        large += "[Filler\\Key" + QByteArray::number(i) + "]\n\"v\"=\"" + QByteArray::number(i) + "\"\n";
    WriteHive(large + "[Params]\n\"Name\"=\"first\"\n");

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("Params"));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(reg.ReadString("Name"), "first");
    EXPECT_LT(timer.elapsed(), 2000) << "the hive was parsed again at every read";

    // Another program replaces the file with one of the same size: the next read sees it.
    WriteHive(large + "[Params]\n\"Name\"=\"other\"\n");
    EXPECT_EQ(reg.ReadString("Name"), "other");

    // Our own writes are seen at once, by every registry object.
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("Params", false));
    writer.WriteString("Name", "third");
    EXPECT_EQ(reg.ReadString("Name"), "third");
}

/*
 * Tests TIniFile, which reads an ini file into memory, answers lookups without regard to case, and
 * writes changes back on UpdateFile. Most tests write exact bytes, run the class on them and
 * compare either the values or the bytes on disk. What matters throughout is that lines the
 * program does not know survive a save, that the encoding is kept, and that a failed write is
 * reported. Paths lie in the isolated home folder of the running test.
 */
#include "settings/ini_file.h"

#include "platform/code_page.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString iniPath() { return lhtest::currentHome().appHome() + "/test.ini"; }

// The file is closed when this returns, so the bytes are on disk before a TIniFile opens the same
// path. A failed ASSERT leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// bytes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, ReadsValuesAsTheProfileServiceDoes)
{
    // The mix of CR LF and LF ends, the padding around key and value, and the repeated key in two
    // spellings are what the lookups below depend on.
    writeFile(iniPath(), "; comment\r\n"
                         "[Global Parameters]\r\n"
                         "  AppFile =  /data/my file.dat  \r\n"
                         "Empty=\n"
                         "Dup=first\n"
                         "dup=second\n"
                         "[other]\n"
                         "Dup=other\n");
    const TIniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString("global parameters", "APPFILE", "def"), QStringLiteral("/data/my file.dat"));
    EXPECT_EQ(ini.ReadString("GLOBAL PARAMETERS", "empty", "def"), QString()) << "present but empty is not the default";
    EXPECT_EQ(ini.ReadString("global parameters", "missing", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString("nowhere", "AppFile", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString("global parameters", "dup", ""), QStringLiteral("first"));
    EXPECT_EQ(ini.ReadString("other", "dup", ""), QStringLiteral("other"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Global Parameters", "other"}));
    // Lookup finds only the first of two equal keys, yet the listing gives both, each as spelled
    // in the file.
    EXPECT_EQ(ini.ReadSection("global parameters"), (QStringList{"AppFile", "Empty", "Dup", "dup"}));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_TRUE(ini.ValueExists("other", "DUP"));
    EXPECT_FALSE(ini.ValueExists("other", "AppFile"));
}

TEST(IniFile, IntegersAndBooleans)
{
    struct Case {
        const char* value;
        int asInteger;  // with default 99
        bool asBool;    // with default true
    };
    // Hex is taken as 32 bits, so $FFFFFFFF wraps to -1, but decimal 3000000000 is above
    // 2147483647 and gives the default. So does trailing text, as in "12abc". A boolean is true
    // for a number other than 0, negative ones included.
    const Case cases[] = {
        {"0", 0, false},     {"1", 1, true},          {"7", 7, true},        {"yes", 99, true},
        {"", 99, true},      {" -12 ", -12, true},    {"$1F", 31, true},     {"0x10", 16, true},
        {"$FFFFFFFF", -1, true}, {"3000000000", 99, true}, {"12abc", 99, true}, {"+5", 5, true},
    };
    QByteArray text = "[s]\n";
    // Each case gets its own key, k0, k1 and so on, so one file serves them all and the index
    // leads back to the case.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        text += "k" + QByteArray::number(i) + "=" + cases[i].value + "\n";
    writeFile(iniPath(), text);
    const TIniFile ini(iniPath());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        EXPECT_EQ(ini.ReadInteger("s", key, 99), cases[i].asInteger) << cases[i].value;
        EXPECT_EQ(ini.ReadBool("s", key, true), cases[i].asBool) << cases[i].value;
    }
    EXPECT_FALSE(ini.ReadBool("s", "k3", false)) << "\"yes\" reads as the default";
}

TEST(IniFile, SaveKeepsForeignLinesAndAppendsNewKeysInTheirSection)
{
    writeFile(iniPath(), "; kept comment\n"
                         "[a]\n"
                         "Known=old\n"
                         "Unknown=stays\n"
                         "\n"
                         "[b]\n"
                         "x=1\n");
    TIniFile ini(iniPath());
    // The names differ in case from the file's. The existing line must be changed in place and
    // keep its spelling "Known", not gain a second entry.
    ini.WriteString("A", "known", "new");
    // The new key belongs after the last entry of [a] but before the blank line that parts it from
    // [b]. The padding goes, as it would on reading.
    ini.WriteString("a", "Added", " padded ");
    ini.WriteInteger("c", "n", -3);
    ini.WriteBool("b", "flag", true);
    ini.UpdateFile();
    // Every line now ends in CR LF although the input had LF only, and the new section [c] stands
    // at the end.
    EXPECT_EQ(readFile(iniPath()), QByteArray("; kept comment\r\n"
                                              "[a]\r\n"
                                              "Known=new\r\n"
                                              "Unknown=stays\r\n"
                                              "Added=padded\r\n"
                                              "\r\n"
                                              "[b]\r\n"
                                              "x=1\r\n"
                                              "flag=1\r\n"
                                              "[c]\r\n"
                                              "n=-3\r\n"));
    // Only the owner may read or write the saved file, so the mask of group and other rights must
    // come out empty.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile(iniPath()).permissions() & others, QFile::Permissions());

    ini.EraseSection("B");
    ini.DeleteKey("a", "UNKNOWN");
    ini.UpdateFile();
    // A second object reads from disk, so the checks see what was saved and not what the first one
    // holds in memory.
    const TIniFile reread(iniPath());
    EXPECT_FALSE(reread.SectionExists("b"));
    EXPECT_EQ(reread.ReadSectionValues("a"), (QStringList{"Known=new", "Added=padded"}));
}

TEST(IniFile, TextIsInTheSystemCodePageUnlessMarkedUtf8)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    // The code page is process-wide. A destructor resets it even if a later assertion leaves the
    // test early, so other tests do not inherit windows-1251.
    struct RestoreCodePage {
        ~RestoreCodePage() { SetSystemCodePage(QByteArray()); }
    } restore;
    {
        TIniFile ini(iniPath());
        ini.WriteString("s", "word", QStringLiteral("Привет"));
        ini.UpdateFile();
    }
    // One byte per letter and no mark: six letters give six bytes, where UTF-8 would need twelve.
    EXPECT_EQ(readFile(iniPath()), QByteArray("[s]\r\nword=\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));
    EXPECT_EQ(TIniFile(iniPath()).ReadString("s", "word", ""), QStringLiteral("Привет"));

    const QString utf8Path = lhtest::currentHome().appHome() + "/utf8.ini";
    writeFile(utf8Path, "\xEF\xBB\xBF[s]\nword=\xC3\xA9t\xC3\xA9\n");
    TIniFile utf8(utf8Path);
    EXPECT_EQ(utf8.ReadString("s", "word", ""), QStringLiteral("été"));
    // The code page is still windows-1251, where ж would be one byte. The mark outranks it on
    // writing too, so D0 B6 is expected and the mark stays in front.
    utf8.WriteString("s", "more", QStringLiteral("ж"));
    utf8.UpdateFile();
    EXPECT_EQ(readFile(utf8Path), QByteArray("\xEF\xBB\xBF[s]\r\nword=\xC3\xA9t\xC3\xA9\r\nmore=\xD0\xB6\r\n"));
}

TEST(IniFile, MissingFileReadsEmptyAndAFailedWriteSays)
{
    // The folder "sub" does not exist yet; UpdateFile has to create it.
    const QString missing = lhtest::currentHome().appHome() + "/sub/new.ini";
    TIniFile fresh(missing);
    EXPECT_FALSE(fresh.SectionExists("s"));
    fresh.WriteString("s", "k", "v");
    fresh.UpdateFile();
    EXPECT_EQ(readFile(missing), QByteArray("[s]\r\nk=v\r\n"));

    // A plain file where the folder should be: nothing can be written there.
    writeFile(lhtest::currentHome().appHome() + "/blocker", "x");
    TIniFile blocked(lhtest::currentHome().appHome() + "/blocker/new.ini");
    blocked.WriteString("s", "k", "v");
    EXPECT_THROW(blocked.UpdateFile(), EIniFileError);
    EXPECT_TRUE(blocked.Modified()) << "the change is still there to retry";
}

TEST(IniFile, LongValuesReadWhole)
{
    // Guards against a fixed-size read buffer that would cut the value short.
    const QByteArray value(5000, 'x');
    writeFile(iniPath(), "[s]\nlong=" + value + "\n");
    EXPECT_EQ(TIniFile(iniPath()).ReadString("s", "long", "").size(), 5000);
}

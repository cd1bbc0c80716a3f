/*
 * Tests TMyStrings, the table of interface texts. A fixed catalogue gives each entry a section, a
 * key and an English default; LoadFromFile replaces the texts for which a language file has a
 * matching key. CommonText, ActionText and the other short forms read the one process-wide table,
 * which LoadLanguage fills, while most tests use a table of their own. FormatText and menuText are
 * the last steps before display: they fill in %s markers and settle the ampersands.
 */
#include "settings/my_strings.h"

#include "platform/code_page.h"
#include "settings/ini_file.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The sixth letter of "backup" is replaced by the Cyrillic es, U+0441, which looks the same.
// Written as an escape so that nobody retypes it as a Latin letter.
const QString kCyrillicBackupKey = QStringLiteral("Create ba\u0441kup file when save");

// Takes raw bytes, not text, so that a test controls the encoding. ADD_FAILURE is used because
// ASSERT macros cannot stand in a function that returns a value.
QString WriteLanguageFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(lhtest::currentHome().root()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// An unknown key marks the test as failed and yields entry 0, so the caller still has a valid
// index and the remaining checks run.
int Entry(TextSection section, const char* key)
{
    const std::optional<int> entry = TMyStrings::FindEntry(section, QString::fromUtf8(key));
    if (!entry)
        ADD_FAILURE() << "no entry " << key;
    return entry.value_or(0);
}

QString Text(const TMyStrings& strings, TextSection section, const char* key)
{
    return strings.text(Entry(section, key));
}

class MyStringsTest : public ::testing::Test {
protected:
    // The code page and the shared table outlive a test. Without this a leftover translation would
    // change the defaults that other tests expect.
    void TearDown() override
    {
        SetSystemCodePage({});
        MyStrings().ResetToDefaults();
    }
};

TEST_F(MyStringsTest, CatalogueHasEveryKeyOnceAndItsEnglishDefault)
{
    // The counts are per entry and add up to 379: 80 + 141 + 40 + 23 + 95. The set holds each pair
    // of section and key once, so doubled keys make it smaller than the catalogue.
    std::map<TextSection, int> entriesPerSection;
    std::set<std::pair<TextSection, QString>> keys;
    for (std::size_t i = 0; i < kLanguageEntryCount; ++i) {
        ++entriesPerSection[kLanguageEntries[i].section];
        keys.insert({kLanguageEntries[i].section, TMyStrings::Key(static_cast<int>(i))});
    }
    EXPECT_EQ(kLanguageEntryCount, 379u);
    EXPECT_EQ(keys.size(), kLanguageKeyCount);
    // "Icon" and "General" fill two entries each.
    EXPECT_EQ(entriesPerSection[TextSection::Common], 80);
    EXPECT_EQ(entriesPerSection[TextSection::Action], 141);
    EXPECT_EQ(entriesPerSection[TextSection::State], 40);
    EXPECT_EQ(entriesPerSection[TextSection::Options], 23);
    EXPECT_EQ(entriesPerSection[TextSection::Strings], 95);

    // Keys are lookup names and must stay as language files spell them, odd spellings included.
    // Where the displayed English differs, it is listed here; for the other entries the key is
    // itself the default text.
    const std::map<std::pair<TextSection, QString>, QString> differing = {
        {{TextSection::Action, "Selectall"}, "Select all"},
        {{TextSection::Action, "Unselectall"}, "Unselect all"},
        {{TextSection::Options, "Directories"}, "Directories (Languages)"},
        {{TextSection::Action, "Show Internet Explorer version"}, "Internal browser version"},
        {{TextSection::Action, "Show Internet Options"}, "System settings"},
        {{TextSection::Action, "Open Folders"}, "Open program folder"},
        {{TextSection::Action, "Open Registry"}, "Open terminal"},
        {{TextSection::Action, "Open Outlook"}, "Open mail"},
        {{TextSection::Common, "Show Categoties"}, "Show Categories"},
        {{TextSection::Common, "Allow Modern menus"}, "Styled menus"},
        {{TextSection::Common, "Show amount of bookmarks in each categories"}, "Show number of bookmarks in each category"},
        {{TextSection::Action, "Explorer typed"}, "Typed addresses"},
        {{TextSection::State, "The password is setted"}, "The password is set"},
    };
    // A new table already holds the defaults, with nothing loaded.
    const TMyStrings strings;
    for (std::size_t i = 0; i < kLanguageEntryCount; ++i) {
        const int entry = static_cast<int>(i);
        const QString key = TMyStrings::Key(entry);
        const auto special = differing.find({kLanguageEntries[i].section, key});
        const QString expected = special == differing.end() ? key : special->second;
        EXPECT_EQ(strings.text(entry), expected) << key.toStdString();
    }

    // "Create ba" is nine characters long, so the letter in question has index 9.
    EXPECT_EQ(kCyrillicBackupKey.at(9), QChar(0x0441));  // "ba" + es + "kup"
    EXPECT_TRUE(TMyStrings::FindEntry(TextSection::Common, kCyrillicBackupKey));
    EXPECT_FALSE(TMyStrings::FindEntry(TextSection::Common, "Create backup file when save"));
    // A key counts only within its own section: "Title" belongs to Common.
    EXPECT_FALSE(TMyStrings::FindEntry(TextSection::Action, "Title"));
}

TEST_F(MyStringsTest, LoadsTranslationsAndFallsBackPerKey)
{
    // Meant to exceed the length limit, so that the expected text below is the part left() keeps.
    const QString longValue(3000, QChar('x'));
    // Covers a section name in capitals, padding, an unknown section, an unknown key, an empty
    // value and a translation that drops its %s. "Title" under [unknown] must not reach the entry
    // of that name in Common.
    const QString path = WriteLanguageFile(
        "test.lng",
        "; comment before the first section\r\n"
        "[OPTIONS]\r\n"
        "  preferences =  Einstellungen \r\n"
        "Directories=Verzeichnisse\r\n"
        "General=Allgemein\r\n"
        "[unknown]\r\n"
        "Title=never read\r\n"
        "[action]\r\n"
        "Add=\r\n"
        "Selectall=Alles\r\n"
        "Open=" + longValue.toUtf8() + "\r\n"
        "No such key=ignored\r\n"
        "[strings]\r\n"
        "%s not found=Nichts gefunden\r\n"
        "Bookmark %s is prohibited to open=Lesezeichen %s gesperrt\r\n");
    TMyStrings strings;
    strings.LoadFromFile(path);

    // An empty value is a translation and replaces the default, as with "Add", while a key that is
    // absent, as with "Unselectall", keeps it. "Verzeichnisse" gains the suffix on loading.
    const struct {
        TextSection section;
        const char* key;
        QString expected;
    } cases[] = {
        {TextSection::Options, "Preferences", "Einstellungen"},
        {TextSection::Options, "Directories", "Verzeichnisse (Languages)"},
        {TextSection::Action, "Add", ""},
        {TextSection::Action, "Selectall", "Alles"},
        {TextSection::Action, "Unselectall", "Unselect all"},
        {TextSection::Action, "Open", longValue.left(TMyStrings::MaxValueLength)},
        {TextSection::Common, "Title", "Title"},
        {TextSection::Strings, "%s not found", "Nichts gefunden"},
        {TextSection::Strings, "Bookmark %s is prohibited to open", "Lesezeichen %s gesperrt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(strings, c.section, c.key), c.expected) << c.key;

    // Both entries of a doubled key follow the file.
    int general = 0;
    // FindEntry gives one index per key, so the catalogue is searched directly to reach the second
    // entry.
    for (std::size_t i = 0; i < kLanguageEntryCount; ++i) {
        if (kLanguageEntries[i].section == TextSection::Options && kLanguageEntries[i].key == "General") {
            EXPECT_EQ(strings.text(static_cast<int>(i)), "Allgemein");
            ++general;
        }
    }
    EXPECT_EQ(general, 2);
}

TEST_F(MyStringsTest, MissingOrUnusableFileGivesEnglishAfterATranslation)
{
    const QString translated = WriteLanguageFile("de.lng", "[options]\r\nPreferences=Einstellungen\r\n");
    const QString folder = lhtest::currentHome().root() + '/';
    const TMyStrings english;
    // Three ways to have no usable file: no path, a path to nothing, and a path that is a folder.
    for (const QString& path : {QString(), folder + "missing.lng", folder /* empty lngFile */}) {
        TMyStrings strings;
        strings.LoadFromFile(translated);
        // Makes sure that a translation was really in place. Otherwise the comparison with English
        // would pass even if the second load left old texts behind.
        ASSERT_EQ(Text(strings, TextSection::Options, "Preferences"), "Einstellungen");
        strings.LoadFromFile(path);
        for (std::size_t i = 0; i < kLanguageEntryCount; ++i)
            EXPECT_EQ(strings.text(static_cast<int>(i)), english.text(static_cast<int>(i)))
                << path.toStdString();
    }
}

TEST_F(MyStringsTest, FileIsReadInTheSystemCodePage)
{
    // The backup key's sixth letter is a Cyrillic es: the byte 0xF1 in windows-1251, two
    // bytes in UTF-8. A Latin c is a different key.
    const struct {
        const char* codePage;
        QByteArray keyBytes;
        bool translated;
    } cases[] = {
        {"windows-1251", "Create ba\xF1kup file when save", true},
        {"windows-1251", "Create backup file when save", false},
        {"UTF-8", "Create ba\xD1\x81kup file when save", true},
        {"UTF-8", "Create backup file when save", false},
    };
    for (const auto& c : cases) {
        // Must come before the load, because that is when the bytes are decoded.
        ASSERT_TRUE(SetSystemCodePage(c.codePage));
        const QString path = WriteLanguageFile("cp.lng", "[common]\r\n" + c.keyBytes + "=Sicherung\r\n");
        TMyStrings strings;
        strings.LoadFromFile(path);
        // The lookup uses the Cyrillic key in each case. A line with the Latin c matches no entry,
        // so the text stays at its default, which is the key itself.
        EXPECT_EQ(strings.text(Entry(TextSection::Common, "Create ba\u0441kup file when save")),
                  c.translated ? QString("Sicherung") : kCyrillicBackupKey)
            << c.codePage << " " << c.keyBytes.toStdString();
    }

    // A value in windows-1251: "Настройки".
    ASSERT_TRUE(SetSystemCodePage("windows-1251"));
    const QString path = WriteLanguageFile("ru.lng", "[options]\r\nPreferences=\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\r\n");
    TMyStrings strings;
    strings.LoadFromFile(path);
    EXPECT_EQ(Text(strings, TextSection::Options, "Preferences"), QString::fromUtf8("Настройки"));
}

TEST_F(MyStringsTest, ShortFormsReadTheProcessWideTexts)
{
    // These rely on the shared table being in English at the start, which TearDown of the
    // preceding tests ensures.
    EXPECT_EQ(OptionsText("Preferences"), "Preferences");
    EXPECT_EQ(ActionText("Selectall"), "Select all");
    EXPECT_EQ(CommonText("Create baсkup file when save"), kCyrillicBackupKey);

    const QString path = WriteLanguageFile(
        "de.lng", "[options]\r\nPreferences=Einstellungen\r\n[state]\r\nError=Fehler\r\n");
    // This form takes the path directly and fills the shared table, so the short forms change at
    // once.
    LoadLanguage(path);
    EXPECT_EQ(OptionsText("Preferences"), "Einstellungen");
    EXPECT_EQ(StateText("Error"), "Fehler");
    // The file has no [strings] section, so the default is still there.
    EXPECT_EQ(StringsText("%s not found"), "%s not found");

    // Folder and name are joined as they are, with no slash added, so the folder has to bring its
    // own.
    EXPECT_EQ(LanguageFileName("/opt/lang/", "german.lng"), "/opt/lang/german.lng");
    EXPECT_EQ(LanguageFileName("", "german.lng"), "german.lng");
}

TEST_F(MyStringsTest, FormatTextFillsTheFirstMarkerAndToleratesOthers)
{
    // The value is "abc" throughout. One value fills one marker, %% becomes a single percent sign,
    // and other sequences, even a lone % at the end, are copied unchanged.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%s not found", "abc not found"},
        {"Nichts gefunden", "Nichts gefunden"},
        {"%s and %s", "abc and %s"},
        {"100%% of %s", "100% of abc"},
        {"%d %n %", "%d %n %"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.format), "abc"), QString::fromUtf8(c.expected)) << c.format;
    // The value is inserted as it is, never read as a format.
    EXPECT_EQ(FormatText("%s!", "50%s%%"), "50%s%%!");
    // Several values fill the markers in turn; a marker left over stays.
    EXPECT_EQ(FormatText("%s ended: %s.", QStringList{"'%s'", "3"}), "'%s' ended: 3.");
    // Two values for three markers: the third stays visible instead of reading past the end of the
    // list.
    EXPECT_EQ(FormatText("%s, %s, %s", QStringList{"a", "b"}), "a, b, %s");
}

} // namespace

namespace {

TEST_F(MyStringsTest, MenuMnemonicsShowInMenusOnly)
{
    // Three uses of the ampersand: before a letter it marks the mnemonic, before a space it is
    // ordinary text, and doubled it stands for one literal ampersand.
    const QString path = WriteLanguageFile("mnemonics.lng", "[action]\r\nFile=&Datei\r\nImport=Drag & drop\r\nExport=A&&B\r\n");
    TMyStrings strings;
    strings.LoadFromFile(path);
    // The plain text drops the mark, while the menu text keeps it and doubles literal ampersands,
    // since a menu would otherwise take them for mnemonics. Hence "Drag & drop" becomes "Drag &&
    // drop" and "A&&B" reads "A&B" outside menus. "Print" is not in the file and shows the
    // default.
    const struct {
        const char* key;
        const char* plain;
        const char* menu;
    } cases[] = {{"File", "Datei", "&Datei"}, {"Import", "Drag & drop", "Drag && drop"},
                 {"Export", "A&B", "A&&B"}, {"Print", "Print", "Print"}};
    for (const auto& c : cases) {
        const int entry = Entry(TextSection::Action, c.key);
        EXPECT_EQ(strings.text(entry), QString::fromUtf8(c.plain)) << c.key;
        EXPECT_EQ(strings.menuText(entry), QString::fromUtf8(c.menu)) << c.key;
    }
}

} // namespace

/*
 * Tests the language files in two ways. The shipped ones are checked against the built-in
 * catalogue: same sections and keys, a translation for each text, format markers intact, UTF-8.
 * The other tests follow a user's folder: InstallShippedLanguages fills it, LanguageFileNames
 * lists it, and LoadLanguage picks a file from it by way of Options() and puts the texts into
 * MyStrings(). Both of those are process-wide, so tests that change them restore them at the end.
 */
#include "settings/language_files.h"

#include "platform/code_page.h"
#include "settings/ini_file.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// The closing slash is needed, since file names are appended directly.
const QString kShippedFolder = QStringLiteral(LH_SOURCE_DIR "/resources/languages/");
// The order matters as well: the install test compares this list with the names returned.
const QStringList kShippedFiles = {"default.lng", "german.lng", "russian.lng"};

// A string_view need not end in a zero byte, so its size is passed along.
QString SectionText(TextSection section)
{
    const std::string_view name = SectionName(section);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ShippedLanguageFiles, HoldEveryKeyOnceAndNothingElse)
{
    for (const QString& name : kShippedFiles) {
        SCOPED_TRACE(name.toStdString());
        const TIniFile file(kShippedFolder + name);
        // Sets are compared, so the order of sections in a file is free, but their spelling must
        // match the catalogue exactly.
        std::set<QString> sections;
        for (const QString& section : file.ReadSections())
            sections.insert(section);
        std::set<QString> known;
        for (TextSection section : {TextSection::Common, TextSection::Action, TextSection::State,
                                    TextSection::Options, TextSection::Strings})
            known.insert(SectionText(section));
        EXPECT_EQ(sections, known);

        for (const QString& section : known) {
            std::set<QString> expected;
            std::set<QString> found;
            // A key that fills two catalogue entries goes into the set once, just as it may stand
            // only once in the file.
            for (std::size_t i = 0; i < kLanguageEntryCount; ++i)
                if (SectionText(kLanguageEntries[i].section) == section)
                    expected.insert(TMyStrings::Key(static_cast<int>(i)));
            const QStringList keys = file.ReadSection(section);
            for (const QString& key : keys)
                found.insert(key);
            // ReadSection lists repeated keys again, so a list longer than its set means a
            // duplicate, which the comparison of sets below would miss.
            EXPECT_EQ(static_cast<std::size_t>(keys.size()), found.size()) << "duplicate keys in " << section.toStdString();
            EXPECT_EQ(found, expected) << section.toStdString();
        }
    }
}

TEST(ShippedLanguageFiles, TranslateEveryTextAndKeepFormatMarkers)
{
    const QString markerKeys[] = {"%s not found", "Bookmark %s is prohibited to open"};
    // Words that read the same in a translation.
    const std::set<QString> sameInTranslation = {"URL",         "Browser", "Status", "Details", "Normal",
                                                 "Information", "OK",      "Cookie", "Internet"};
    for (const QString& name : kShippedFiles) {
        SCOPED_TRACE(name.toStdString());
        TMyStrings strings;
        strings.LoadFromFile(kShippedFolder + name);
        for (std::size_t i = 0; i < kLanguageEntryCount; ++i) {
            const int entry = static_cast<int>(i);
            EXPECT_FALSE(strings.text(entry).trimmed().isEmpty()) << TMyStrings::Key(entry).toStdString();
            // default.lng is English, so its texts may equal the built-in ones. In the others an
            // equal text counts as untranslated unless the key is in the list above.
            if (name != "default.lng" && !sameInTranslation.contains(TMyStrings::Key(entry))) {
                EXPECT_NE(strings.text(entry), TMyStrings::DefaultText(entry))
                    << "untranslated: " << TMyStrings::Key(entry).toStdString();
            }
        }
        // The translation must hold one %s and no other percent sign: "100% %s" would pass the
        // first count and fail the second.
        for (const QString& key : markerKeys) {
            const QString text = strings.text(*TMyStrings::FindEntry(TextSection::Strings, key));
            EXPECT_EQ(text.count("%s"), 1) << text.toStdString();
            EXPECT_EQ(text.count('%'), 1) << text.toStdString();
        }
        // The suffix is put on by the loading code, so the language files hold only the translated
        // word.
        EXPECT_TRUE(strings.text(*TMyStrings::FindEntry(TextSection::Options, "Directories")).endsWith(" (Languages)"));
    }
}

TEST(ShippedLanguageFiles, AreUtf8WhateverTheSystemCodePage)
{
    // The shipped files start with a UTF-8 byte-order mark, so a single-byte code page does
    // not garble them.
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    TMyStrings strings;
    strings.LoadFromFile(kShippedFolder + "russian.lng");
    // The texts are decoded by now, so the code page can be reset before the checks, which leaves
    // it clean even if one fails.
    SetSystemCodePage({});
    EXPECT_EQ(strings.text(*TMyStrings::FindEntry(TextSection::Options, "Preferences")), QString::fromUtf8("Настройки"));
    // The key contains a Cyrillic es in place of the Latin c. With a plain c FindEntry would find
    // nothing.
    EXPECT_EQ(strings.text(*TMyStrings::FindEntry(TextSection::Common, "Create ba\u0441kup file when save")),
              QString::fromUtf8("Создавать резервную копию при сохранении"));
}

TEST(LanguageFiles, InstallCopiesOnlyMissingFilesAndListingFindsLngFiles)
{
    const QString folder = lhtest::currentHome().appHome() + "/Languages/";
    // The result names the files actually copied, here the full set because the folder is new.
    EXPECT_EQ(InstallShippedLanguages(kShippedFolder, folder), kShippedFiles);
    for (const QString& name : kShippedFiles)
        EXPECT_EQ(ReadAll(folder + name), ReadAll(kShippedFolder + name)) << name.toStdString();

    // A user's own edit survives a second install; a deleted file comes back.
    {
        // Opening for writing alone empties the file first, so only the two lines below remain of
        // it.
        QFile edited(folder + "german.lng");
        ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
        edited.write("[options]\r\nPreferences=Optionen\r\n");
    }
    ASSERT_TRUE(QFile::remove(folder + "russian.lng"));
    EXPECT_EQ(InstallShippedLanguages(kShippedFolder, folder), QStringList{"russian.lng"});
    EXPECT_EQ(ReadAll(folder + "german.lng"), "[options]\r\nPreferences=Optionen\r\n");

    // Only the first of these should be listed: the extension counts in either case, and "lng"
    // without a dot is no extension. The directory made below must be skipped despite its name.
    for (const char* other : {"Extra.LNG", "notes.txt", "lng"}) {
        QFile file(folder + other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(folder + "folder.lng"));
    // Sorting ignores case. By character code "Extra.LNG" would come before "default.lng".
    EXPECT_EQ(LanguageFileNames(folder), (QStringList{"default.lng", "Extra.LNG", "german.lng", "russian.lng"}));
    EXPECT_TRUE(LanguageFileNames("").isEmpty());
    EXPECT_TRUE(InstallShippedLanguages("", folder).isEmpty());
}

TEST(LanguageFiles, LoadLanguageUsesTheFolderAndFileOfTheSettings)
{
    const QString folder = lhtest::currentHome().appHome() + "/Languages/";
    ASSERT_EQ(InstallShippedLanguages(kShippedFolder, folder).size(), kShippedFiles.size());
    // A full copy, put back at the end. The loop uses EXPECT, which carries on after a failure, so
    // the restoring lines are still reached.
    const TOptions saved = Options();
    // The order of cases matters: the one without a file name follows Russian, so it also shows
    // that the earlier translation is dropped. The last gives "german" + ".lng", which only plain
    // joining turns into the right path.
    const struct {
        QString lngFolder;
        QString lngFile;
        const char* preferences;
    } cases[] = {
        {folder, "german.lng", "Einstellungen"},
        {folder, "russian.lng", "Настройки"},
        {folder, "", "Preferences"},
        {folder, "missing.lng", "Preferences"},
        {folder + "german", ".lng", "Einstellungen"},  // joined with nothing in between
    };
    for (const auto& c : cases) {
        Options().lngFolder = c.lngFolder;
        Options().lngFile = c.lngFile;
        LoadLanguage();
        EXPECT_EQ(OptionsText("Preferences"), QString::fromUtf8(c.preferences)) << c.lngFile.toStdString();
    }
    Options() = saved;
    MyStrings().ResetToDefaults();
}

TEST(LanguageFiles, TextsAUsersOlderCopyLacksComeFromTheShippedFileOfThatLanguage)
{
    const QString folder = lhtest::currentHome().appHome() + "/Languages/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Stands for a copy made before further keys were added: one changed text, one emptied on
    // purpose, and no [options] section.
    const QByteArray oldCopy = "\xEF\xBB\xBF[action]\r\nExit=Raus\r\nAdd=\r\n";
    // The same bytes go under a name that has a shipped counterpart and one that has none, so the
    // name alone decides where missing texts come from.
    for (const char* name : {"german.lng", "mine.lng"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oldCopy);
    }
    const TOptions saved = Options();
    Options().lngFolder = folder;
    // Texts are looked up key by key: the user's file first, then the shipped file of the same
    // name, then the built-in English. For "Preferences", german.lng gets to the second step and
    // mine.lng to the third.
    const struct {
        const char* lngFile;
        const char* exit;        // the user's own text wins
        const char* add;         // an emptied text stays empty
        const char* preferences; // missing from the user's file
    } cases[] = {
        {"german.lng", "Raus", "", "Einstellungen"},
        {"mine.lng", "Raus", "", "Preferences"},         // no shipped file of that name
        {"russian.lng", "Выход", "Добавить", "Настройки"}, // no user's copy: the shipped one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lngFile);
        Options().lngFile = c.lngFile;
        LoadLanguage();
        EXPECT_EQ(ActionText("Exit"), QString::fromUtf8(c.exit));
        EXPECT_EQ(ActionText("Add"), QString::fromUtf8(c.add));
        EXPECT_EQ(OptionsText("Preferences"), QString::fromUtf8(c.preferences));
    }
    Options() = saved;
    MyStrings().ResetToDefaults();
}

} // namespace

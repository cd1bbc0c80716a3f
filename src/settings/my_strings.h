#pragma once

#include "settings/language_keys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// All translatable texts of the user interface, filled from the current language file.
// A language file is an INI file whose sections are the text sections ("common", "action",
// "state", "options", "strings") and whose keys are the English texts; a missing file or
// key leaves the English text in place.
//
// Naming a text in code — the key is checked while compiling, so a misspelt key or a key
// from another section is a build error:
//   ActionText("Add")              [action] "Add"
//   CommonText("Title")            [common] "Title"
//   StateText("Error")             [state] "Error"
//   OptionsText("Preferences")     [options] "Preferences"
//   FormatText(StringsText("%s not found"), what)
//   CommonText("Create ba\u0441kup file when save")   (Cyrillic es, as language files carry it)
// Texts named by data rather than by a literal go through TMyStrings::FindEntry.
class TMyStrings {
public:
    // Every entry holds its English default.
    TMyStrings();

    // The text of an entry (an index into kLanguageEntries), without its menu mnemonic.
    const QString& text(int entry) const;
    // The same text as a menu shows it, with the file's mnemonic marker ("&Datei").
    const QString& menuText(int entry) const;
    template <TextSection S>
    const QString& text(TextKey<S> key) const
    {
        return text(key.entry());
    }

    // The first entry of a section with exactly this key; nullopt when there is none.
    static std::optional<int> FindEntry(TextSection section, const QString& key);
    static QString Key(int entry);
    // What an entry holds when its key is missing from the language file.
    static QString DefaultText(int entry);

    void ResetToDefaults();
    // Fills every entry from the language file: the file's value for the entry's key (keys
    // match without regard to case; an empty value gives an empty text), else the value in
    // fallbackFileName, else the default. The fallback is the shipped file of the same
    // language: a user's older copy lacks the texts added since, which then still come in
    // that language rather than in English. A missing or unreadable file counts as one
    // without keys; nothing is reported.
    void LoadFromFile(const QString& fileName, const QString& fallbackFileName = {});

    // The longest value a language file can give; longer values are cut.
    static constexpr int MaxValueLength = 2047;

private:
    void setEntry(std::size_t entry, const QString& value);

    std::array<QString, kLanguageEntryCount> FTexts;
    std::array<QString, kLanguageEntryCount> FMenuTexts;
};

// The process-wide texts.
TMyStrings& MyStrings();

// The language file of the settings: the folder and the file name joined with nothing
// put between them (the folder keeps its own trailing separator).
QString LanguageFileName(const QString& lngFolder, const QString& lngFile);

// Reloads the process-wide texts from a language file (see TMyStrings::LoadFromFile).
void LoadLanguage(const QString& fileName, const QString& fallbackFileName = {});
// Reloads them from the file the settings name: Options().lngFolder + Options().lngFile,
// falling back to the shipped file of that name, and Qt's own texts in that language. Run
// at start after LoadOptions and again after the language setting changed.
void LoadLanguage();

// Puts value in place of the first "%s" of a format text and turns "%%" into "%". Any
// other "%" sequence stays as it is, so a translation with a stray or missing marker still
// shows (without the value) instead of failing. Use this, not QString::arg, for the format
// texts of the language file, which mark their place with "%s".
QString FormatText(const QString& format, const QString& value);
// The same with several values: the first "%s" takes the first value, the next the next
// one. What a value holds is never read as a marker.
QString FormatText(const QString& format, const QStringList& values);

inline const QString& CommonText(TextKey<TextSection::Common> key) { return MyStrings().text(key); }
inline const QString& ActionText(TextKey<TextSection::Action> key) { return MyStrings().text(key); }
inline const QString& StateText(TextKey<TextSection::State> key) { return MyStrings().text(key); }
inline const QString& OptionsText(TextKey<TextSection::Options> key) { return MyStrings().text(key); }
inline const QString& StringsText(TextKey<TextSection::Strings> key) { return MyStrings().text(key); }

// The texts of menu items and menu titles, with their mnemonics.
inline const QString& CommonMenuText(TextKey<TextSection::Common> key) { return MyStrings().menuText(key.entry()); }
inline const QString& ActionMenuText(TextKey<TextSection::Action> key) { return MyStrings().menuText(key.entry()); }
inline const QString& StateMenuText(TextKey<TextSection::State> key) { return MyStrings().menuText(key.entry()); }
inline const QString& OptionsMenuText(TextKey<TextSection::Options> key) { return MyStrings().menuText(key.entry()); }

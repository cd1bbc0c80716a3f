/*
 * Holds the program's texts in two parallel arrays, plain and menu form, indexed like
 * kLanguageEntries. The constructor fills them with English, so texts can be read before a
 * language is loaded; LoadFromFile then replaces each entry. Both ways of filling go through
 * setEntry, which keeps the two forms in step.
 */
#include "settings/my_strings.h"

#include "platform/code_page.h"
#include "settings/menu_mnemonic.h"
#include "settings/ini_file.h"

#include <QFileInfo>

#include <memory>

namespace {

QString FromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The English text for a key the file lacks, as an 8-bit program holds it: the one key with
// a Cyrillic letter keeps only what the system code page can carry.
QString Fallback(int entry)
{
    return ThroughSystemCodePage(FromTable(kLanguageEntries[entry].defaultValue()));
}

// The platform's INI reader hands back at most this many characters; a longer value is cut
// rather than refused. A surrogate pair is never split.
QString CapLength(QString value)
{
    if (value.size() <= TMyStrings::MaxValueLength)
        return value;
    qsizetype length = TMyStrings::MaxValueLength;
    // A high surrogate in the last kept place would lose its partner to the cut, so it goes too.
    if (value.at(length - 1).isHighSurrogate())
        --length;
    value.truncate(length);
    return value;
}

std::unique_ptr<TIniFile> OpenLanguageFile(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return nullptr;
    try {
        return std::make_unique<TIniFile>(fileName);
    } catch (const EIniFileError&) {
        // An unreadable language file means English texts, without a message.
        return nullptr;
    }
}

} // namespace

TMyStrings::TMyStrings()
{
    ResetToDefaults();
}

const QString& TMyStrings::text(int entry) const
{
    return FTexts.at(static_cast<std::size_t>(entry));
}

const QString& TMyStrings::menuText(int entry) const
{
    return FMenuTexts.at(static_cast<std::size_t>(entry));
}

void TMyStrings::setEntry(std::size_t entry, const QString& value)
{
    TMnemonicText split = SplitMnemonic(value);
    FTexts[entry] = std::move(split.plain);
    FMenuTexts[entry] = std::move(split.menu);
}

// The match is exact, case included, and the first of two repeated keys wins.
std::optional<int> TMyStrings::FindEntry(TextSection section, const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    // Only a view into utf8, which must therefore outlive the loop.
    const std::string_view wanted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (std::size_t i = 0; i < kLanguageEntries.size(); ++i) {
        if (kLanguageEntries[i].section == section && kLanguageEntries[i].key == wanted)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

QString TMyStrings::Key(int entry)
{
    return FromTable(kLanguageEntries.at(static_cast<std::size_t>(entry)).key);
}

QString TMyStrings::DefaultText(int entry)
{
    const TextEntryInfo& info = kLanguageEntries.at(static_cast<std::size_t>(entry));
    return Fallback(entry) + FromTable(info.suffix);
}

void TMyStrings::ResetToDefaults()
{
    for (std::size_t i = 0; i < FTexts.size(); ++i)
        setEntry(i, DefaultText(static_cast<int>(i)));
}

void TMyStrings::LoadFromFile(const QString& fileName, const QString& fallbackFileName)
{
    std::unique_ptr<TIniFile> file = OpenLanguageFile(fileName);
    std::unique_ptr<TIniFile> fallback = OpenLanguageFile(fallbackFileName);
    // With the user's file absent, the fallback takes its place and the pointer left behind is
    // null, so the loop below goes straight from the file to English.
    if (!file)
        file = std::move(fallback);
    if (!file) {
        ResetToDefaults();
        return;
    }
    for (std::size_t i = 0; i < FTexts.size(); ++i) {
        const TextEntryInfo& info = kLanguageEntries[i];
        const QString section = FromTable(SectionName(info.section));
        const QString key = FromTable(info.key);
        const QString english = Fallback(static_cast<int>(i));
        // The inner read supplies the default for the outer one, giving the order user's file,
        // shipped file, English.
        const QString value = file->ReadString(section, key, fallback ? fallback->ReadString(section, key, english)
                                                                      : english);
        // The suffix is added after the cut, so a long value cannot push it out.
        setEntry(i, CapLength(value) + FromTable(info.suffix));
    }
}

TMyStrings& MyStrings()
{
    // Made on the first call and shared by all callers afterwards.
    static TMyStrings strings;
    return strings;
}

QString LanguageFileName(const QString& lngFolder, const QString& lngFile)
{
    // Plain joining: the folder has to end in its separator.
    return lngFolder + lngFile;
}

void LoadLanguage(const QString& fileName, const QString& fallbackFileName)
{
    MyStrings().LoadFromFile(fileName, fallbackFileName);
}

QString FormatText(const QString& format, const QString& value)
{
    return FormatText(format, QStringList{value});
}

QString FormatText(const QString& format, const QStringList& values)
{
    QString result;
    result.reserve(format.size());
    // Index of the next value to insert. Values are used in order and are not scanned again, so a
    // title containing "%s" stays intact. With the single value "5", "%s of %s" gives "5 of %s",
    // and "100%%" gives "100%".
    qsizetype used = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const QChar next = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (c == u'%' && next == u'%') {
            result += u'%';
            ++i;
        } else if (c == u'%' && next == u's' && used < values.size()) {
            result += values.at(used++);
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

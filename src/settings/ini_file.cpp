/*
 * Holds an INI file in memory as sections of lines and edits it with little change to the rest of
 * its text. The constructor decodes and parses the file once; reads and writes then find their
 * place in m_sections through findSection and findKey, and the integer and bool methods build on
 * ReadString and WriteString. Changes only set m_modified, and nothing reaches the disk until
 * UpdateFile joins the lines and saves them. Names are compared without regard to case, and the
 * first match counts.
 */
#include "settings/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/owner_only_file.h"

#include <QFile>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Decimal, or hexadecimal after "$" or "0x", with an optional sign.
bool parseInteger(const QString& text, int& out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith('$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit())
        value = t.toLongLong(&ok, 10);
    // Empty text and words end here too, as no branch above ran for them.
    if (!ok)
        return false;
    if (negative)
        value = -value;
    // Hexadecimal forms name 32 bits, so "$FFFFFFFF" is -1.
    if (value > 0xFFFFFFFFLL || value < -0x80000000LL)
        return false;
    // "$80000000" is 2147483648 and becomes -2147483648 when 2^32 is taken off. The same number in
    // decimal is refused, since only the hexadecimal forms stand for bits.
    if (value > 0x7FFFFFFFLL) {
        if (t[0].isDigit() && !t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return false;
        value -= 0x100000000LL;
    }
    out = static_cast<int>(value);
    return true;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    // A missing file is not parsed: the object starts without sections, and WriteString adds them
    // as needed.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(fileName, file.errorString(),
                            QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()).toStdString());
    m_existed = true;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kUtf8Bom)) {
        // Remembered so that UpdateFile writes the same encoding and mark back.
        m_utf8 = true;
        parse(QString::fromUtf8(bytes.mid(kUtf8Bom.size())));
    } else {
        parse(FromSystemCodePage(bytes));
    }
}

// Keeps each raw line beside the key and value taken from it, so that serialize can write
// untouched lines, comments and blank lines back as they were. Only the line ends are made
// uniform, as CR LF.
void TIniFile::parse(const QString& text)
{
    m_sections.push_back(Section{});  // lines before the first section header
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Text that ends in a line feed splits into one empty piece too many; if kept, it would
        // add a blank line with each load and save.
        if (i == lines.size() - 1 && raw.isEmpty())
            break;  // the end of the last line
        const QString t = raw.trimmed();
        if (t.startsWith('[')) {
            Section section;
            const int close = t.indexOf(']');
            // In "[Main]" the closing bracket is at 5, so the name is the 4 characters from 1.
            // Without a closing bracket the rest of the line is the name.
            section.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            section.hasHeader = true;
            section.header = raw;
            m_sections.push_back(std::move(section));
            continue;
        }
        Line line;
        line.text = raw;
        const int eq = t.indexOf('=');
        // The first "=" divides, so "path=a=b" has the value "a=b". A line starting with "=" or
        // ";" gets no key and stays plain text.
        if (eq > 0 && !t.startsWith(';')) {
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        m_sections.back().lines.push_back(std::move(line));
    }
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const
{
    const QString wanted = name.trimmed();
    // Lines before the first header sit in a section without hasHeader, so no name reaches them,
    // not even an empty one.
    for (const Section& section : m_sections)
        if (section.hasHeader && sameName(section.name, wanted))
            return &section;
    return nullptr;
}

TIniFile::Section* TIniFile::findSection(const QString& name)
{
    return const_cast<Section*>(static_cast<const TIniFile*>(this)->findSection(name));
}

const TIniFile::Line* TIniFile::findKey(const Section& section, const QString& key)
{
    const QString wanted = key.trimmed();
    // Comments and blank lines have an empty key; skipping them keeps an empty name from matching
    // one.
    for (const Line& line : section.lines)
        if (!line.key.isEmpty() && sameName(line.key, wanted))
            return &line;
    return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const Section* s = findSection(section);
    const Line* line = s ? findKey(*s, ident) : nullptr;
    return line ? line->value : def;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QString key = ident.trimmed();
    if (key.isEmpty())
        throw EIniFileError("An INI key needs a name");
    Section* s = findSection(section);
    if (!s) {
        Section fresh;
        fresh.name = section.trimmed();
        fresh.hasHeader = true;
        fresh.header = '[' + fresh.name + ']';
        m_sections.push_back(std::move(fresh));
        s = &m_sections.back();
    }
    if (Line* line = const_cast<Line*>(findKey(*s, key))) {
        // An equal value leaves the line's own spacing alone: writing 5 over "Size = 5" changes
        // nothing, while writing 6 gives "Size=6".
        if (line->value != value.trimmed()) {
            line->value = value.trimmed();
            line->text.clear();  // rebuilt from key and value
            m_modified = true;
        }
        return;
    }
    // A new key goes after the last non-blank line of its section, so a blank line that
    // separates it from the next section stays where it is.
    auto at = s->lines.end();
    // A line added or changed since loading has a key but no text. Judged by its text alone it
    // would pass for blank, and the next new key would land before it.
    while (at != s->lines.begin() && std::prev(at)->text.trimmed().isEmpty() && std::prev(at)->key.isEmpty())
        --at;
    s->lines.insert(at, Line{QString(), key, value.trimmed()});
    m_modified = true;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    int value = 0;
    // An absent key reads as empty text, which does not parse, so it gives def just as a malformed
    // number does.
    return parseInteger(ReadString(section, ident, QString()), value) ? value : def;
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // Any nonzero integer is true; a word such as "yes" does not parse and gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    const Section* s = findSection(section);
    return s && findKey(*s, ident);
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    // A repeated section is named once, in keeping with findSection, which reaches only the first.
    for (const Section& section : m_sections)
        if (section.hasHeader && !names.contains(section.name, Qt::CaseInsensitive))
            names << section.name;
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty())
                keys << line.key;
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList pairs;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty())
                pairs << line.key + '=' + line.value;
    return pairs;
}

void TIniFile::EraseSection(const QString& section)
{
    const QString wanted = section.trimmed();
    const auto before = m_sections.size();
    // Removes every section of that name; a duplicate left behind would become the first match and
    // bring its values into view.
    std::erase_if(m_sections, [&](const Section& s) { return s.hasHeader && sameName(s.name, wanted); });
    m_modified = m_modified || m_sections.size() != before;
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Section* s = findSection(section);
    if (!s)
        return;
    const QString wanted = ident.trimmed();
    const auto before = s->lines.size();
    // Works in the section that reads use and removes all lines with the key, or a later duplicate
    // would become readable.
    std::erase_if(s->lines, [&](const Line& line) { return !line.key.isEmpty() && sameName(line.key, wanted); });
    m_modified = m_modified || s->lines.size() != before;
}

QString TIniFile::serialize() const
{
    QString out;
    for (const Section& section : m_sections) {
        if (section.hasHeader)
            out += section.header + QLatin1String("\r\n");
        // Empty text with a key marks a new or changed line, built here from its parts; without a
        // key it is a blank line.
        for (const Line& line : section.lines)
            out += (line.text.isEmpty() && !line.key.isEmpty() ? line.key + '=' + line.value : line.text)
                + QLatin1String("\r\n");
    }
    return out;
}

void TIniFile::UpdateFile()
{
    // A file that did not exist is written even when nothing was changed.
    if (!m_modified && m_existed)
        return;
    const QString text = serialize();
    const QByteArray bytes = m_utf8 ? kUtf8Bom + text.toUtf8() : ToSystemCodePage(text);
    try {
        SaveOwnerOnlyFile(m_fileName, bytes);
    } catch (const TFileWriteError& error) {
        throw EIniFileError(error.Path(), error.Reason(), error.what());
    } catch (const std::runtime_error& error) {
        throw EIniFileError(error.what());
    }
    // Reached only when the save succeeded, so after an exception the changes still count as
    // unsaved and another call tries again.
    m_modified = false;
    m_existed = true;
}

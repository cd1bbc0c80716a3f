/*
 * Turns a hive file into keys and values in memory and back, and answers lookups over them. Load
 * hands the file's bytes to Parse, which builds the hive through CreateKey and SetValue; Save
 * writes what Serialize returns. Keys and values sit in vectors that keep their order, while
 * hashes of case-folded names give positions in those vectors. The two must agree: adding extends
 * both, and a removal shifts positions, so the hash is rebuilt.
 */
#include "platform/registry_hive.h"

#include "platform/owner_only_file.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kSep = QStringLiteral("\\");

// Line breaks must be escaped because Parse splits the file at each newline before it looks at
// quotes. readQuoted undoes these four escapes, so a new one has to be added in both.
QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// Reads a quoted, escaped text starting at pos (at the opening quote); pos ends after the
// closing quote. Nothing when the text is not closed.
std::optional<QString> readQuoted(const QString& line, int& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            const QChar n = line[++pos];
            out += n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<TRegistryHive::Value> parseValue(const QString& line)
{
    TRegistryHive::Value value;
    int pos = 0;
    if (line.startsWith('@')) {
        pos = 1;
    } else {
        auto name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        value.name = *name;
    }
    if (pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    ++pos;
    const QString data = line.mid(pos);
    if (data.startsWith('"')) {
        int at = pos;
        auto text = readQuoted(line, at);
        if (!text)
            return std::nullopt;
        value.type = TRegDataType::rdString;
        value.text = *text;
    } else if (data.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        // Read as unsigned because Serialize writes negative numbers by their bit pattern:
        // ffffffff is read as 4294967295 and the cast makes it -1. A signed read would overflow
        // and the line would be lost.
        const uint n = data.mid(6).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        value.type = TRegDataType::rdInteger;
        value.integer = static_cast<int>(n);
    } else if (data.startsWith(QLatin1String("hex:"))) {
        value.type = TRegDataType::rdBinary;
        value.binary = QByteArray::fromHex(data.mid(4).remove(',').toLatin1());
    } else {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString TRegistryHive::NormalizePath(const QString& path)
{
    return path.split(kSep, Qt::SkipEmptyParts).join(kSep);
}

bool TRegistryHive::SamePath(const QString& a, const QString& b)
{
    return NormalizePath(a).compare(NormalizePath(b), Qt::CaseInsensitive) == 0;
}

bool TRegistryHive::IsBelow(const QString& descendant, const QString& ancestor)
{
    const QString d = NormalizePath(descendant);
    const QString a = NormalizePath(ancestor);
    if (a.isEmpty())
        return !d.isEmpty();
    // The separator in the prefix keeps siblings apart: AB is not below A, while A\B is, its 3
    // characters exceeding the 2 of "A\".
    return d.size() > a.size() + 1 && d.startsWith(a + kSep, Qt::CaseInsensitive);
}

TRegistryHive TRegistryHive::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw ERegistryException(QStringLiteral("Cannot read the registry file %1: %2")
                                     .arg(fileName, file.errorString()).toStdString());
    return Parse(file.readAll());
}

void TRegistryHive::Save(const QString& fileName) const
{
    try {
        SaveOwnerOnlyFile(fileName, Serialize(*this));
    } catch (const std::runtime_error& error) {
        // TRegistry catches ERegistryException, so a failure of the file writer is passed on as
        // that type.
        throw ERegistryException(error.what());
    }
}

TRegistryHive TRegistryHive::Parse(const QByteArray& bytes)
{
    TRegistryHive hive;
    Key* current = nullptr;
    for (QString line : QString::fromUtf8(bytes).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const int close = line.lastIndexOf(']');
            // The last ] closes the header, so a path may hold one itself: [A]B] gives A]B. After
            // an empty path, values are skipped until the next header. A header seen twice leads
            // to the same key.
            const QString path = NormalizePath(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            current = path.isEmpty() ? nullptr : &hive.CreateKey(path);
            continue;
        }
        // A damaged line is skipped; the rest of the hive still loads.
        if (current)
            if (auto value = parseValue(line))
                SetValue(*current, std::move(*value));
    }
    return hive;
}

QByteArray TRegistryHive::Serialize(const TRegistryHive& hive)
{
    QString out = QStringLiteral("; TW Linkhoard registry hive (UTF-8)\n");
    for (const Key& key : hive.m_keys) {
        out += '\n' + ('[' + key.path + "]\n");
        for (const Value& value : key.values) {
            out += value.name.isEmpty() ? QStringLiteral("@=") : '"' + escapeText(value.name) + "\"=";
            switch (value.type) {
            case TRegDataType::rdInteger:
                // The cast keeps negative numbers within eight digits: -1 becomes ffffffff, and 10
                // becomes 0000000a.
                out += QStringLiteral("dword:%1").arg(static_cast<uint>(value.integer), 8, 16, QLatin1Char('0'));
                break;
            case TRegDataType::rdBinary: {
                QByteArray hex = value.binary.toHex(',');
                out += QLatin1String("hex:") + QString::fromLatin1(hex);
                break;
            }
            default:
                out += '"' + escapeText(value.text) + '"';
            }
            out += '\n';
        }
    }
    return out.toUtf8();
}

QString TRegistryHive::IndexKey(const QString& text)
{
    // Folding one code point at a time is what a case-insensitive QString comparison does;
    // a whole-string fold would turn "ß" into "ss" and join keys that compare different.
    QString folded;
    folded.reserve(text.size());
    // Whole code points are needed, as a character above U+FFFF takes two QChars and neither half
    // can be folded alone.
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
        } else {
            folded += QChar(static_cast<char16_t>(f));
        }
    }
    return folded;
}

void TRegistryHive::RebuildIndex()
{
    m_index.clear();
    m_index.reserve(static_cast<qsizetype>(m_keys.size()));
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_index.insert(IndexKey(m_keys[i].path), i);
}

bool TRegistryHive::HasKey(const QString& path) const
{
    return FindKey(path) != nullptr;
}

// The path must be normalized already, as the index holds only that form. The result points into
// m_keys and may go stale when that vector grows or shrinks.
const TRegistryHive::Key* TRegistryHive::FindNormalized(const QString& normalizedPath) const
{
    const auto found = m_index.constFind(IndexKey(normalizedPath));
    return found == m_index.constEnd() ? nullptr : &m_keys[*found];
}

const TRegistryHive::Key* TRegistryHive::FindKey(const QString& path) const
{
    return FindNormalized(NormalizePath(path));
}

TRegistryHive::Key* TRegistryHive::FindKey(const QString& path)
{
    return const_cast<Key*>(static_cast<const TRegistryHive*>(this)->FindKey(path));
}

TRegistryHive::Key& TRegistryHive::CreateKey(const QString& path)
{
    const QString normalized = NormalizePath(path);
    if (normalized.isEmpty())
        throw ERegistryException("A registry key needs a name");
    if (const Key* existing = FindNormalized(normalized))
        return const_cast<Key&>(*existing);
    // Walk up to the nearest key that exists; the missing ones are made from the top down,
    // parents before children, as a hive file lists them.
    std::vector<qsizetype> missingEnds{normalized.size()};
    // For A\B\C with only A present, the list starts with 5, gains 3 for A\B, and the walk stops
    // at A. Read backwards it makes A\B, then A\B\C, so the last key pushed is the one asked for.
    for (qsizetype end = normalized.lastIndexOf(kSep); end > 0; end = normalized.lastIndexOf(kSep, end - 1)) {
        if (FindNormalized(normalized.left(end)))
            break;
        missingEnds.push_back(end);
    }
    for (auto end = missingEnds.rbegin(); end != missingEnds.rend(); ++end) {
        m_keys.push_back(Key{normalized.left(*end), {}, {}});
        m_index.insert(IndexKey(m_keys.back().path), m_keys.size() - 1);
    }
    return m_keys.back();
}

bool TRegistryHive::RemoveKey(const QString& path)
{
    const auto before = m_keys.size();
    // Keys below go too, so none is left without its parent, which SubKeyNames relies on. An empty
    // path would match every key; TRegistry::DeleteKey turns it away first.
    std::erase_if(m_keys, [&](const Key& key) { return SamePath(key.path, path) || IsBelow(key.path, path); });
    if (m_keys.size() == before)
        return false;
    RebuildIndex();
    return true;
}

QStringList TRegistryHive::SubKeyNames(const QString& path) const
{
    QStringList names;
    const QString base = NormalizePath(path);
    const QString prefix = base.isEmpty() ? QString() : base + kSep;
    for (const Key& key : m_keys) {
        // Stored paths are normalized, so a child is the prefix and one more part.
        if (key.path.size() <= prefix.size() || !key.path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // A further separator means the key lies deeper. Its parent has an entry of its own,
        // because CreateKey makes missing parents, so no child is overlooked.
        if (key.path.indexOf(kSep, prefix.size()) < 0)
            names << key.path.mid(prefix.size());
    }
    return names;
}

const TRegistryHive::Value* TRegistryHive::FindValue(const Key& key, const QString& name)
{
    const auto found = key.valueIndex.constFind(IndexKey(name));
    return found == key.valueIndex.constEnd() ? nullptr : &key.values[*found];
}

void TRegistryHive::SetValue(Key& key, Value value)
{
    QString folded = IndexKey(value.name);
    if (const auto found = key.valueIndex.constFind(folded); found != key.valueIndex.constEnd()) {
        Value& existing = key.values[*found];
        // The first spelling is kept: setting PATH over a stored Path changes the data, not the
        // name or its place in the order.
        value.name = existing.name;
        existing = std::move(value);
        return;
    }
    key.values.push_back(std::move(value));
    // The folded name was taken before value was moved from, and the position is read after the
    // push, so it is that of the new last value.
    key.valueIndex.insert(std::move(folded), key.values.size() - 1);
}

bool TRegistryHive::RemoveValue(Key& key, const QString& name)
{
    const auto found = key.valueIndex.constFind(IndexKey(name));
    if (found == key.valueIndex.constEnd())
        return false;
    key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(*found));
    // Positions after the erased value have dropped by one: with a, b, c stored, removing a moves
    // b from 1 to 0. The index is refilled to match.
    key.valueIndex.clear();
    for (std::size_t i = 0; i < key.values.size(); ++i)
        key.valueIndex.insert(IndexKey(key.values[i].name), i);
    return true;
}

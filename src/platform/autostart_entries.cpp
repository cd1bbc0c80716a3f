/*
 * Keeps named command values as .desktop files in the autostart folder, one file for each value.
 * Two private keys in the file hold the name and the command, and a file without the name key is
 * ignored. Reading, writing and removing all find a value by scanning the folder afresh, so the
 * files themselves are the only state.
 */
#include "platform/autostart_entries.h"

#include "platform/app_paths.h"
#include "platform/desktop_entry_text.h"
#include "platform/owner_only_file.h"
#include "platform/registry_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QByteArray kNameKey = "X-TWLinkhoard-RunValue";
const QByteArray kDataKey = "X-TWLinkhoard-RunData";

struct Entry {
    QString file;
    QString name;
    QString data;
};

// Empty when the file cannot be opened or lacks our name key. An entry with a name but no data key
// is still returned, with empty data.
std::optional<Entry> readEntry(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Entry entry;
    entry.file = file;
    bool named = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        // Only the first "=" separates key and value, so a command such as "app --mode=1" keeps
        // its own. Lines without "=" or with nothing before it are skipped.
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = DesktopEntryStringValue(QString::fromUtf8(line.mid(eq + 1).trimmed()));
        if (key == kNameKey) {
            entry.name = value;
            named = true;
        } else if (key == kDataKey) {
            entry.data = value;
        }
    }
    if (!named)
        return std::nullopt;
    return entry;
}

std::vector<Entry> ourEntries()
{
    std::vector<Entry> entries;
    const QDir dir(AutostartFolder());
    for (const QString& file : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name))
        if (auto entry = readEntry(dir.filePath(file)))
            entries.push_back(std::move(*entry));
    return entries;
}

// Names match without regard to case. Should two files carry the same name, the first in file name
// order wins.
std::optional<Entry> findEntry(const QString& name)
{
    for (Entry& entry : ourEntries())
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

// Makes a file name part from a value name: "My App (x64)" becomes "my-app--x64-", then
// "my-app-x64" once runs of dashes are merged and the ends trimmed. A name with no ASCII letter or
// digit leaves nothing, hence the fixed fallback.
QString slug(const QString& name)
{
    QString out;
    for (const QChar c : name.toLower())
        out += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar('-');
    while (out.contains(QLatin1String("--")))
        out.replace(QLatin1String("--"), QLatin1String("-"));
    out = out.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    return out.isEmpty() ? QStringLiteral("run-value") : out;
}

} // namespace

QStringList TAutostartEntries::Names()
{
    QStringList names;
    for (const Entry& entry : ourEntries())
        names << entry.name;
    return names;
}

std::optional<QString> TAutostartEntries::Read(const QString& name)
{
    if (auto entry = findEntry(name))
        return entry->data;
    return std::nullopt;
}

QString TAutostartEntries::EntryFile(const QString& name)
{
    // An existing entry keeps its file, so writing a value again replaces it instead of adding a
    // second one.
    if (auto entry = findEntry(name))
        return entry->file;
    const QDir dir(AutostartFolder());
    const QString base = slug(name);
    QString file = dir.filePath(base + ".desktop");
    // Never take over an entry of another program.
    for (int n = 2; QFile::exists(file); ++n)
        file = dir.filePath(base + u'-' + QString::number(n) + QStringLiteral(".desktop"));
    return file;
}

QString TAutostartEntries::ExecLine(const QString& program)
{
    return DesktopExecProgram(program);
}

void TAutostartEntries::Write(const QString& name, const QString& command)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n");
    text += QStringLiteral("Name=%1\n").arg(DesktopEntryString(name));
    // Two layers apply here: ExecLine quotes for the Exec key, and the result is then escaped as a
    // string value like the others.
    text += QStringLiteral("Exec=%1\n").arg(DesktopEntryString(ExecLine(command.trimmed())));
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    text += QString::fromLatin1(kNameKey) + '=' + DesktopEntryString(name) + '\n';
    // The command is stored untrimmed beside Exec, because Read returns this key and never parses
    // the Exec line back.
    text += QString::fromLatin1(kDataKey) + '=' + DesktopEntryString(command) + '\n';
    try {
        SaveOwnerOnlyFile(EntryFile(name), text.toUtf8());
    } catch (const std::runtime_error& error) {
        // Callers handle registry errors, so a failure to save is passed on as that type with its
        // message kept.
        throw ERegistryException(error.what());
    }
}

bool TAutostartEntries::Remove(const QString& name)
{
    // False both when no entry has the name and when its file cannot be deleted.
    auto entry = findEntry(name);
    return entry && QFile::remove(entry->file);
}

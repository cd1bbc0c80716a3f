#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The per-user "Run" values, kept as XDG autostart entries in AutostartFolder(). Each entry
// we write carries the value's name and data in keys of its own, so only our entries are
// listed and the data reads back exactly as written.
class TAutostartEntries {
public:
    static QStringList Names();
    static std::optional<QString> Read(const QString& name);
    // Writes (or rewrites) the entry; throws ERegistryException when it cannot.
    static void Write(const QString& name, const QString& command);
    static bool Remove(const QString& name);

    // The Exec line for a program path with no arguments, quoted as the desktop entry
    // format asks.
    static QString ExecLine(const QString& program);
    // The path of the entry file for a value name (existing or to be made).
    static QString EntryFile(const QString& name);
};

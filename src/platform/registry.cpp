/*
 * Serves registry-style reads and writes from one text hive per root, with two keys answered by
 * the desktop instead. A TRegistry holds a root, an open path and a read-only flag; its value
 * methods pass root and path to lookUp or store, which try the bridged keys before the hive. Every
 * change to a hive goes the same way: take the HiveWriteLock, copy the current hive, alter the
 * copy, hand it to THiveCache::Save. The lock must come before the copy, or another program's save
 * in between would be overwritten.
 */
#include "platform/registry.h"

#include "platform/app_paths.h"
#include "platform/autostart_entries.h"
#include "platform/registry_hive.h"
#include "platform/registry_hive_cache.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace {

// Both bridged paths are written in normalized form, without leading or doubled separators,
// because GetKeyNames cuts them by length against m_path.
const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kShellFoldersKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

bool isRunKey(TRegistryRoot root, const QString& path)
{
    return root == HKEY_CURRENT_USER && TRegistryHive::SamePath(path, kRunKey);
}

bool isShellFoldersKey(TRegistryRoot root, const QString& path)
{
    return root == HKEY_CURRENT_USER && TRegistryHive::SamePath(path, kShellFoldersKey);
}

// Keys that always exist because a bridge serves them.
bool isBridgedKeyOrParent(TRegistryRoot root, const QString& path)
{
    if (root != HKEY_CURRENT_USER)
        return false;
    // Parents count too: Software exists even when the hive is empty, since Run lies below it,
    // while Software\Other does not. Keys below a bridged key are not covered and have to be in
    // the hive.
    for (const QString& bridged : {kRunKey, kShellFoldersKey})
        if (TRegistryHive::SamePath(path, bridged) || TRegistryHive::IsBelow(bridged, path))
            return true;
    return false;
}

std::vector<std::pair<QString, QString>> shellFolders()
{
    const auto standard = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    return {
        {QStringLiteral("AppData"), XdgDataHome()},
        {QStringLiteral("Local AppData"), XdgDataHome()},
        {QStringLiteral("Favorites"), UserFavoritesFolder()},
        {QStringLiteral("Personal"), standard(QStandardPaths::DocumentsLocation)},
        {QStringLiteral("Desktop"), standard(QStandardPaths::DesktopLocation)},
    };
}

std::optional<QString> shellFolder(const QString& name)
{
    for (const auto& [folderName, path] : shellFolders())
        if (folderName.compare(name, Qt::CaseInsensitive) == 0)
            return path;
    return std::nullopt;
}

// Held while a hive is read, changed and saved, so that two programs writing at the same
// time do not lose each other's changes. A lock that cannot be had in time is not waited
// for longer: the write then goes ahead as it would without locks.
class HiveWriteLock {
public:
    explicit HiveWriteLock(TRegistryRoot root) : m_lock(TRegistry::HiveFile(root) + QStringLiteral(".lock"))
    {
        // The lock file sits beside the hive and cannot be created in a missing folder, so the
        // folder is made first. After 2000 ms without the lock m_held is false, and the writers
        // pass that on to Save. QLockFile releases a held lock in its destructor, so this object
        // must outlive the Save call.
        QDir().mkpath(QFileInfo(TRegistry::HiveFile(root)).absolutePath());
        m_held = m_lock.tryLock(2000);
    }

    bool Held() const { return m_held; }

private:
    bool m_held = false;
    QLockFile m_lock;
};

QString rootName(TRegistryRoot root)
{
    return root == HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

// Type and data of one value, wherever it lives.
std::optional<TRegistryHive::Value> lookUp(TRegistryRoot root, const QString& path, const QString& name)
{
    // Run never falls back to the hive: a name without an autostart entry is missing, even if the
    // hive file has a value under that path.
    if (isRunKey(root, path)) {
        if (auto data = TAutostartEntries::Read(name))
            return TRegistryHive::Value{name, TRegDataType::rdString, *data, 0, {}};
        return std::nullopt;
    }
    // Unlike Run, this key falls through to the hive for names the desktop does not supply. A
    // supplied name wins over a hive value of the same name.
    if (isShellFoldersKey(root, path))
        if (auto folder = shellFolder(name))
            return TRegistryHive::Value{name, TRegDataType::rdString, *folder, 0, {}};
    const auto hive = THiveCache::Current(TRegistry::HiveFile(root));
    const auto* key = hive->FindKey(path);
    const auto* value = key ? TRegistryHive::FindValue(*key, name) : nullptr;
    if (!value)
        return std::nullopt;
    // Returned as a copy, because value points into the hive that the local `hive` holds on to
    // only until this function ends.
    return *value;
}

void store(TRegistryRoot root, const QString& path, TRegistryHive::Value value)
{
    if (isRunKey(root, path)) {
        if (value.type != TRegDataType::rdString)
            throw ERegistryException("Only text values can start a program");
        TAutostartEntries::Write(value.name, value.text);
        return;
    }
    // Only the names the desktop supplies are refused: writing Desktop throws, while another name,
    // say Games, goes to the hive.
    if (isShellFoldersKey(root, path) && shellFolder(value.name))
        throw ERegistryException(
            QStringLiteral("The folder \"%1\" comes from the desktop and cannot be changed here").arg(value.name).toStdString());
    HiveWriteLock lock(root);
    const QString file = TRegistry::HiveFile(root);
    TRegistryHive hive = *THiveCache::Current(file);
    // CreateKey also brings back a key that was deleted while a TRegistry had it open, so such a
    // write makes the key anew.
    TRegistryHive::SetValue(hive.CreateKey(path), std::move(value));
    THiveCache::Save(file, std::move(hive), lock.Held());
}

QString describe(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("(default)") : name;
}

} // namespace

TRegistry::TRegistry(TRegistryRoot root) : m_root(root) {}

TRegistry::~TRegistry() = default;

QString TRegistry::HiveFile(TRegistryRoot root)
{
    return UserConfigFolder() + "registry/" + rootName(root) + ".reg";
}

void TRegistry::SetRootKey(TRegistryRoot root)
{
    // The open path belongs to the old root, so callers must open a key again after this.
    CloseKey();
    m_root = root;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    // With A open, B\C becomes A\B\C, while \B\C is taken from the root as B\C. With no key open,
    // both forms start at the root.
    const bool relative = !key.startsWith('\\') && m_open;
    const QString path = TRegistryHive::NormalizePath(relative ? m_path + '\\' + key : key);
    // The backslash in front makes KeyExists start from the root; without it the open path would
    // be added a second time.
    if (!KeyExists('\\' + path)) {
        if (!canCreate || path.isEmpty())
            return false;
        try {
            HiveWriteLock lock(m_root);
            const QString file = HiveFile(m_root);
            TRegistryHive hive = *THiveCache::Current(file);
            hive.CreateKey(path);
            THiveCache::Save(file, std::move(hive), lock.Held());
        } catch (const ERegistryException&) {
            return false;
        }
    }
    // The object's state changes only from here on, so a failed call leaves the earlier key open
    // in its own mode. Success clears read-only, which OpenKeyReadOnly then sets again.
    m_path = path;
    m_open = true;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    m_readOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_readOnly = false;
    m_path.clear();
}

bool TRegistry::KeyExists(const QString& key) const
{
    const bool relative = !key.startsWith('\\') && m_open;
    const QString path = TRegistryHive::NormalizePath(relative ? m_path + '\\' + key : key);
    if (path.isEmpty())
        return true;  // the root itself
    if (isBridgedKeyOrParent(m_root, path))
        return true;
    try {
        return THiveCache::Current(HiveFile(m_root))->HasKey(path);
    } catch (const ERegistryException&) {
        return false;
    }
}

bool TRegistry::DeleteKey(const QString& key)
{
    const bool relative = !key.startsWith('\\') && m_open;
    const QString path = TRegistryHive::NormalizePath(relative ? m_path + '\\' + key : key);
    // The root itself cannot be deleted; an empty path would match every key in RemoveKey.
    if (path.isEmpty())
        return false;
    bool removed = false;
    // Deleting Run or a parent of it, such as Software, also removes the autostart entries, since
    // those are the values of Run.
    if (isRunKey(m_root, path) || TRegistryHive::IsBelow(kRunKey, path)) {
        // Remove stands before || so that it runs for every name; the other way round, nothing
        // more would be removed after the first success.
        if (m_root == HKEY_CURRENT_USER)
            for (const QString& name : TAutostartEntries::Names())
                removed = TAutostartEntries::Remove(name) || removed;
    }
    try {
        HiveWriteLock lock(m_root);
        const QString file = HiveFile(m_root);
        TRegistryHive hive = *THiveCache::Current(file);
        if (hive.RemoveKey(path)) {
            THiveCache::Save(file, std::move(hive), lock.Held());
            removed = true;
        }
    } catch (const ERegistryException&) {
        return removed;
    }
    return removed;
}

QStringList TRegistry::GetKeyNames() const
{
    requireOpen();
    QStringList names = THiveCache::Current(HiveFile(m_root))->SubKeyNames(m_path);
    if (m_root == HKEY_CURRENT_USER) {
        // The hive may lack the bridged keys, so the next step towards each is added. With
        // Software\Microsoft open (18 characters), mid(19) leaves Windows\CurrentVersion\Run,
        // whose first section is Windows. The other bridged key gives Windows too and is skipped
        // as already listed.
        for (const QString& bridged : {kRunKey, kShellFoldersKey}) {
            if (!TRegistryHive::IsBelow(bridged, m_path))
                continue;
            const QString rest = m_path.isEmpty() ? bridged : bridged.mid(m_path.size() + 1);
            const QString child = rest.section('\\', 0, 0);
            if (!names.contains(child, Qt::CaseInsensitive))
                names << child;
        }
    }
    return names;
}

QStringList TRegistry::GetValueNames() const
{
    requireOpen();
    if (isRunKey(m_root, m_path))
        return TAutostartEntries::Names();
    QStringList names;
    const bool shellFoldersKey = isShellFoldersKey(m_root, m_path);
    if (shellFoldersKey)
        for (const auto& folder : shellFolders())
            names << folder.first;
    const auto hive = THiveCache::Current(HiveFile(m_root));
    // A key's own names are distinct already; only the desktop's folders may repeat them.
    if (const auto* key = hive->FindKey(m_path))
        for (const auto& value : key->values)
            if (!shellFoldersKey || !shellFolder(value.name))
                names << value.name;
    return names;
}

bool TRegistry::ValueExists(const QString& name) const
{
    return m_open && lookUp(m_root, m_path, name).has_value();
}

TRegDataType TRegistry::GetDataType(const QString& name) const
{
    if (!m_open)
        return TRegDataType::rdUnknown;
    const auto value = lookUp(m_root, m_path, name);
    return value ? value->type : TRegDataType::rdUnknown;
}

bool TRegistry::DeleteValue(const QString& name)
{
    requireWritable();
    if (isRunKey(m_root, m_path))
        return TAutostartEntries::Remove(name);
    // The key is looked up, not created, and an unknown name returns before Save, so the file is
    // not rewritten without a change. On the Shell Folders key this reaches only values in the
    // hive.
    HiveWriteLock lock(m_root);
    const QString file = HiveFile(m_root);
    TRegistryHive hive = *THiveCache::Current(file);
    auto* key = hive.FindKey(m_path);
    if (!key || !TRegistryHive::RemoveValue(*key, name))
        return false;
    THiveCache::Save(file, std::move(hive), lock.Held());
    return true;
}

QString TRegistry::ReadString(const QString& name) const
{
    requireOpen();
    const auto value = lookUp(m_root, m_path, name);
    if (!value)
        return QString();
    if (value->type != TRegDataType::rdString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(describe(name)).toStdString());
    return value->text;
}

int TRegistry::ReadInteger(const QString& name) const
{
    requireOpen();
    const auto value = lookUp(m_root, m_path, name);
    if (!value || value->type != TRegDataType::rdInteger)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(describe(name)).toStdString());
    return value->integer;
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const
{
    requireOpen();
    const auto value = lookUp(m_root, m_path, name);
    if (!value || value->type != TRegDataType::rdBinary)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(describe(name)).toStdString());
    return value->binary;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    requireWritable();
    store(m_root, m_path, TRegistryHive::Value{name, TRegDataType::rdString, value, 0, {}});
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    requireWritable();
    store(m_root, m_path, TRegistryHive::Value{name, TRegDataType::rdInteger, {}, value, {}});
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& data)
{
    requireWritable();
    store(m_root, m_path, TRegistryHive::Value{name, TRegDataType::rdBinary, {}, 0, data});
}

void TRegistry::requireOpen() const
{
    if (!m_open)
        throw ERegistryException("No registry key is open");
}

void TRegistry::requireWritable() const
{
    requireOpen();
    if (m_readOnly)
        throw ERegistryException(QStringLiteral("The key %1 is open for reading only").arg(m_path).toStdString());
}

QString ReadUserRegString(const QString& key, const QString& name)
{
    // ReadString throws for a value of another type, and that too ends as empty text here, so
    // callers cannot tell it from a missing value.
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (!registry.OpenKeyReadOnly(key))
            return QString();
        return registry.ReadString(name);
    } catch (const std::exception&) {
        return QString();
    }
}

void ReplaceRegStrings(TRegistryRoot root, const QString& key, const std::function<bool(const QString&)>& drop,
                       const QList<QPair<QString, QString>>& values)
{
    const QString path = TRegistryHive::NormalizePath(key);
    if (path.isEmpty() || isBridgedKeyOrParent(root, path))
        throw ERegistryException(QStringLiteral("The key %1 cannot take a list of values").arg(key).toStdString());
    HiveWriteLock lock(root);
    const QString file = TRegistry::HiveFile(root);
    TRegistryHive hive = *THiveCache::Current(file);
    TRegistryHive::Key& target = hive.CreateKey(path);
    // Names are gathered first because RemoveValue erases from target.values, which would break a
    // loop running over it.
    QStringList dropped;
    for (const auto& value : target.values)
        if (drop(value.name))
            dropped << value.name;
    for (const QString& name : dropped)
        TRegistryHive::RemoveValue(target, name);
    // With a, b, c stored, b dropped and b given anew, the order becomes a, c, b. A given name
    // that was not dropped keeps its place, and only its data changes.
    for (const auto& [name, text] : values)
        TRegistryHive::SetValue(target, TRegistryHive::Value{name, TRegDataType::rdString, text, 0, {}});
    THiveCache::Save(file, std::move(hive), lock.Held());
}

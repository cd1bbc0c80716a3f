#pragma once

#include "platform/registry_error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The registry, kept in one text file per root ("hive") under UserConfigFolder():
// HKEY_CURRENT_USER.reg and HKEY_LOCAL_MACHINE.reg (format in README, "Files and folders").
// Key paths are backslash-separated and compared without regard to case, as are value
// names. Every change is saved at once, atomically and owner-only; reads see the file as it
// is now (parsed again only when it changed), so several TRegistry objects and programs
// stay in step.
//
// Two keys are bridged to the desktop:
// - Software\Microsoft\Windows\CurrentVersion\Run: each value is an XDG autostart entry in
//   AutostartFolder() (string values only);
// - Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders: "AppData",
//   "Local AppData", "Favorites", "Personal", "Desktop" come from the XDG folders
//   (read-only); other names are kept in the hive.

enum class TRegistryRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
inline constexpr TRegistryRoot HKEY_CURRENT_USER = TRegistryRoot::HKEY_CURRENT_USER;
inline constexpr TRegistryRoot HKEY_LOCAL_MACHINE = TRegistryRoot::HKEY_LOCAL_MACHINE;

enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

class TRegistry {
public:
    explicit TRegistry(TRegistryRoot root = HKEY_CURRENT_USER);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    TRegistryRoot RootKey() const { return m_root; }
    void SetRootKey(TRegistryRoot root);

    // Opens a key (relative to the open key when it does not start with "\", else from the
    // root). Without canCreate a missing key is not opened and false is returned.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool HasOpenKey() const { return m_open; }
    QString CurrentPath() const { return m_path; }

    bool KeyExists(const QString& key) const;
    // Deletes the key, its values and all keys below it.
    bool DeleteKey(const QString& key);
    // Names of the keys directly below the open key.
    QStringList GetKeyNames() const;

    // Values of the open key. Names in insertion order; "" is the key's default value.
    QStringList GetValueNames() const;
    bool ValueExists(const QString& name) const;
    TRegDataType GetDataType(const QString& name) const;
    bool DeleteValue(const QString& name);

    // A missing string value reads as empty text; a value of another type throws.
    QString ReadString(const QString& name) const;
    // A missing value or one of another type throws ERegistryException.
    int ReadInteger(const QString& name) const;
    QByteArray ReadBinaryData(const QString& name) const;

    // Writing needs an open key that is not read-only; failures throw ERegistryException.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBinaryData(const QString& name, const QByteArray& data);

    // Full path of a root's hive file (tests and README).
    static QString HiveFile(TRegistryRoot root);

private:
    void requireOpen() const;
    void requireWritable() const;

    TRegistryRoot m_root;
    bool m_open = false;
    bool m_readOnly = false;
    QString m_path;
};

// Reads a text value of a key under the current user's root without creating the key;
// any failure gives empty text.
QString ReadUserRegString(const QString& key, const QString& name);

// Replaces, in one save of the hive, the values of a key (made when missing) that `drop`
// picks with the given text values, added after the values that stay. For keys that list
// many values at once (typed addresses): writing them one by one would save the hive once
// per value. Keys bridged to the desktop are not served here. Throws ERegistryException.
void ReplaceRegStrings(TRegistryRoot root, const QString& key, const std::function<bool(const QString&)>& drop,
                       const QList<QPair<QString, QString>>& values);

#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The contents of one hive file: keys by path, each with its values in insertion order.
// Loaded whole and saved whole; the files are small.
class TRegistryHive {
public:
    struct Value {
        QString name;
        TRegDataType type = TRegDataType::rdString;
        QString text;
        int integer = 0;
        QByteArray binary;
    };
    struct Key {
        QString path;
        std::vector<Value> values;
    };

    // Reads the file; a missing file is an empty hive. Throws ERegistryException when the
    // file exists but cannot be read.
    static TRegistryHive Load(const QString& fileName);
    // Writes atomically, owner-only; throws ERegistryException on failure.
    void Save(const QString& fileName) const;

    static QByteArray Serialize(const TRegistryHive& hive);
    static TRegistryHive Parse(const QByteArray& bytes);

    bool HasKey(const QString& path) const;
    Key* FindKey(const QString& path);
    const Key* FindKey(const QString& path) const;
    // Makes the key and its parents when missing.
    Key& CreateKey(const QString& path);
    // Removes the key and every key below it; false when there was none.
    bool RemoveKey(const QString& path);
    // Names of the keys directly below path.
    QStringList SubKeyNames(const QString& path) const;

    static const Value* FindValue(const Key& key, const QString& name);
    static void SetValue(Key& key, Value value);
    static bool RemoveValue(Key& key, const QString& name);

    // "a\\b\" -> "a\b": no leading, trailing or doubled separators.
    static QString NormalizePath(const QString& path);
    static bool SamePath(const QString& a, const QString& b);
    // True when descendant lies below (not at) ancestor.
    static bool IsBelow(const QString& descendant, const QString& ancestor);

private:
    std::vector<Key> m_keys;
};

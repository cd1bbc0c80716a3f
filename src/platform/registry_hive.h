#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The contents of one hive file: keys by path, each with its values in insertion order.
// Loaded whole and saved whole. Keys are found through an index of their case-folded paths,
// so a load costs time in proportion to the file, however deep or many its keys are.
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
        std::vector<Value> values;        // change only through SetValue and RemoveValue
        QHash<QString, std::size_t> valueIndex; // folded name -> position in values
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
    // Makes the key and its parents when missing. Pointers to keys stay valid until the
    // next key is made or removed.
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
    // The index's form of a normalized path or a value name: each character folded as
    // case-insensitive comparison folds it.
    static QString IndexKey(const QString& text);
    const Key* FindNormalized(const QString& normalizedPath) const;
    void RebuildIndex();

    std::vector<Key> m_keys;
    QHash<QString, std::size_t> m_index;
};

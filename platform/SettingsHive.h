// One hive of the settings store held in memory: keys named by paths of names separated by "\",
// each holding named values that are texts or signed 32-bit numbers. Key paths and value names
// match without regard to case, and a key or value keeps the spelling it was first written with.
//
// On disk a hive is one UTF-8 JSON document:
//
//     {
//         "QorSettings": 1,
//         "Keys": {
//             "Software\\Qor\\Lobbrix\\Main-Window": { "Left": 1200, "Caption": "Front desk" }
//         }
//     }
//
// A JSON string is a text value and a JSON whole number within the signed 32-bit range is a
// number value. Any other JSON value (a fraction, true/false, null, an array, an object) is not a
// value kind of the store: it reads as missing, but it is kept, unchanged, when the hive is
// written back. A parent key exists when a key below it does; a key may also be listed with no
// values at all.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <variant>
#include <vector>

class SettingsHive
{
public:
    using Value = std::variant<QString, qint32>;

    // The hive of a document; an empty document (nothing but blanks) is an empty hive. Nothing for
    // a document that is not a hive of this format, so that a damaged file is never overwritten.
    static std::optional<SettingsHive> Parse(const QByteArray& document);
    QByteArray Serialise() const;

    // The value, or nothing when the key or the value is missing or holds no value kind of ours.
    std::optional<Value> Read(const QString& keyPath, const QString& valueName) const;

    // The values of the key that hold a value kind of ours, as name and value, in the order of
    // their names ignoring case; nothing for a missing key.
    std::vector<std::pair<QString, Value>> Values(const QString& keyPath) const;

    // True for the root (an empty path), a listed key and every parent of one.
    bool KeyExists(const QString& keyPath) const;

    // Each gives True when the hive changed.
    bool CreateKey(const QString& keyPath);
    bool Write(const QString& keyPath, const QString& valueName, const Value& value);
    bool DeleteValue(const QString& keyPath, const QString& valueName);

    // The path with its names joined by single "\"; leading, trailing and doubled ones dropped.
    static QString NormalisedPath(const QString& keyPath);

private:
    struct Entry
    {
        QString name;
        QJsonValue data;
    };
    struct Key
    {
        QString path;
        std::map<QString, Entry> values; // by case-folded name
    };

    const Key* FindKey(const QString& keyPath) const;
    Key& KeyFor(const QString& keyPath);

    std::map<QString, Key> m_keys; // by case-folded normalised path
};

/*
 * Holds a hive as two levels of sorted maps, keys and then their values, both looked up by
 * case-folded name while the written spelling is kept beside the data. Parse fills the maps from
 * JSON and Serialise turns them back. Data stays as raw JSON inside and is converted only when
 * read or written, which is how entries of foreign kinds survive a round trip. The changing
 * methods tell whether anything changed, so a caller can skip saving.
 */
#include "platform/SettingsHive.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace {

const QString FormatMember = QStringLiteral("QorSettings");
const QString KeysMember = QStringLiteral("Keys");
constexpr int FormatVersion = 1;

QString Folded(const QString& text)
{
    return text.toCaseFolded();
}

std::optional<SettingsHive::Value> ValueOf(const QJsonValue& data)
{
    if (data.isString()) {
        return data.toString();
    }
    if (data.isDouble()) {
        const double number = data.toDouble();
        // The range is tested before the cast, which would be undefined for a number that does not
        // fit. So 1200 is a number value, while 1.5 and 2147483648 read as missing.
        if (number >= -2147483648.0 && number <= 2147483647.0 && std::floor(number) == number) {
            return static_cast<qint32>(number);
        }
    }
    return std::nullopt;
}

QJsonValue DataOf(const SettingsHive::Value& value)
{
    if (const QString* text = std::get_if<QString>(&value)) {
        return QJsonValue(*text);
    }
    // A double holds each 32-bit integer exactly, so ValueOf gives back the same number.
    return QJsonValue(static_cast<double>(std::get<qint32>(value)));
}

} // namespace

std::optional<SettingsHive> SettingsHive::Parse(const QByteArray& document)
{
    SettingsHive hive;
    if (document.trimmed().isEmpty()) {
        return hive;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = json.object();
    // A missing member reads as undefined, which is unequal to the version and is no object, so
    // such a document is rejected too.
    if (root.value(FormatMember) != QJsonValue(FormatVersion) || !root.value(KeysMember).isObject()) {
        return std::nullopt;
    }
    const QJsonObject keys = root.value(KeysMember).toObject();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (!key.value().isObject()) {
            return std::nullopt;
        }
        // Paths that differ only in case or in surplus backslashes land on the same key, and their
        // values are merged.
        Key& target = hive.KeyFor(key.key());
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            // Names that differ only in case merge; the first one met stays.
            target.values.try_emplace(Folded(value.key()), Entry{value.key(), value.value()});
        }
    }
    return hive;
}

QByteArray SettingsHive::Serialise() const
{
    QJsonObject keys;
    for (const auto& [folded, key] : m_keys) {
        QJsonObject values;
        for (const auto& [foldedName, entry] : key.values) {
            values.insert(entry.name, entry.data);
        }
        keys.insert(key.path, values);
    }
    QJsonObject root;
    root.insert(FormatMember, FormatVersion);
    root.insert(KeysMember, keys);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SettingsHive::Value> SettingsHive::Read(const QString& keyPath, const QString& valueName) const
{
    const Key* key = FindKey(keyPath);
    if (key == nullptr) {
        return std::nullopt;
    }
    const auto entry = key->values.find(Folded(valueName));
    return entry == key->values.end() ? std::nullopt : ValueOf(entry->second.data);
}

std::vector<std::pair<QString, SettingsHive::Value>> SettingsHive::Values(const QString& keyPath) const
{
    std::vector<std::pair<QString, Value>> values;
    if (const Key* key = FindKey(keyPath)) {
        for (const auto& [folded, entry] : key->values) {
            if (const std::optional<Value> value = ValueOf(entry.data))
                values.emplace_back(entry.name, *value);
        }
    }
    return values;
}

bool SettingsHive::KeyExists(const QString& keyPath) const
{
    const QString folded = Folded(NormalisedPath(keyPath));
    if (folded.isEmpty() || m_keys.count(folded) != 0) {
        return true;
    }
    // The trailing backslash keeps siblings apart: with only "Software\Qor\Lobbrix" listed,
    // "Software\Qor" becomes the prefix "software\qor\" and is found as a parent, whereas
    // "Software\Qo" is not. The map is sorted, so the first entry not below the prefix settles it.
    const QString prefix = folded + u'\\';
    const auto below = m_keys.lower_bound(prefix);
    return below != m_keys.end() && below->first.startsWith(prefix);
}

bool SettingsHive::CreateKey(const QString& keyPath)
{
    // Looks for a listed key only, so a path that exists merely as a parent is still added, and
    // that counts as a change.
    if (FindKey(keyPath) != nullptr) {
        return false;
    }
    KeyFor(keyPath);
    return true;
}

bool SettingsHive::Write(const QString& keyPath, const QString& valueName, const Value& value)
{
    Key& key = KeyFor(keyPath);
    const QJsonValue data = DataOf(value);
    // An entry already there is left alone by try_emplace, so its first spelling stays and only
    // the data is replaced below.
    const auto [entry, added] = key.values.try_emplace(Folded(valueName), Entry{valueName, data});
    if (added) {
        return true;
    }
    if (entry->second.data == data) {
        return false;
    }
    entry->second.data = data;
    return true;
}

// The key stays listed even when its last value goes.
bool SettingsHive::DeleteValue(const QString& keyPath, const QString& valueName)
{
    const auto key = m_keys.find(Folded(NormalisedPath(keyPath)));
    return key != m_keys.end() && key->second.values.erase(Folded(valueName)) != 0;
}

QString SettingsHive::NormalisedPath(const QString& keyPath)
{
    // For example, "\Software\\Qor\" becomes "Software\Qor".
    return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

const SettingsHive::Key* SettingsHive::FindKey(const QString& keyPath) const
{
    const auto key = m_keys.find(Folded(NormalisedPath(keyPath)));
    return key == m_keys.end() ? nullptr : &key->second;
}

SettingsHive::Key& SettingsHive::KeyFor(const QString& keyPath)
{
    const QString path = NormalisedPath(keyPath);
    Key& key = m_keys[Folded(path)];
    // An empty path marks a key just made by the lookup; a key met before keeps its first
    // spelling.
    if (key.path.isEmpty()) {
        key.path = path;
    }
    return key;
}

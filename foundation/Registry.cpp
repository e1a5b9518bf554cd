/*
 * Reads and writes named settings in two stores, the user's and the machine's, picked by a current
 * root that stays in force between calls. Calls that take a section put the base key in front of
 * it, so SetRegistryRoot comes first; calls that take a key path use it as it is. A missing value
 * travels as an empty Variant until a caller puts its default in place. When a store does not take
 * a change, the result passes through Reported, which can tell the operator, and comes back as
 * False.
 */
#include "foundation/Registry.h"

#include "foundation/IniFileAccess.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RList.h"
#include "foundation/SettingsSaveReport.h"
#include "foundation/UTILControls.h"
#include "foundation/UTILFiles.h"
#include "platform/SettingsFileCheck.h"
#include "platform/SettingsStore.h"

#include <QSet>
#include <memory>

namespace {

// Shared by the calls that name no root of their own; GetStringFromRoot changes it for the length
// of one read.
Registry::RootKey g_currentRoot = Registry::RootKey::HKEY_CURRENT_USER;
QString g_baseKey;
QString g_iniFallbackPath;

// The store of a root, made again whenever the environment names another file.
SettingsStore& StoreOf(Registry::RootKey root)
{
    static std::unique_ptr<SettingsStore> user;
    static std::unique_ptr<SettingsStore> machine;
    const bool isMachine = root == Registry::RootKey::HKEY_LOCAL_MACHINE;
    std::unique_ptr<SettingsStore>& store = isMachine ? machine : user;
    const QString path = isMachine ? SettingsStore::MachineHiveFile() : SettingsStore::UserHiveFile();
    // A new object replaces the old one here, so a reference from an earlier call must not be kept
    // across a change of path.
    if (!store || store->FilePath() != path) {
        store = std::make_unique<SettingsStore>(path, isMachine ? SettingsStore::Access::Group
                                                                : SettingsStore::Access::Private);
    }
    return *store;
}

QString SectionPath(const QString& section)
{
    return g_baseKey + section;
}

Variant ToVariant(const std::optional<SettingsHive::Value>& value)
{
    if (!value) {
        return Variant();
    }
    if (const QString* text = std::get_if<QString>(&*value)) {
        return Variant(*text);
    }
    return Variant(std::get<qint32>(*value));
}

// A save that the hive did not take is told to the operator, once per file in a run: the
// programs save settings as they go (window places, choices), and one box says what is wrong.
bool Reported(bool saved, const SettingsStore& store)
{
    static QSet<QString> told;
    // A caller that reports for itself gets no box, and the file is not marked as told, so a later
    // failure can still show one.
    if (!saved && !SettingsSaveReport::CallerIsReporting() && !told.contains(store.FilePath())) {
        // Marked before the box opens, so that a save that fails while it is showing brings no
        // second box.
        told.insert(store.FilePath());
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Settings"),
                                 SettingsFileCheck::SaveFailure(store.FilePath()));
    }
    return saved;
}

// Turns an LbxError from ToLong into nullopt, so that a stored value that is no whole number makes
// GetLong give its default.
std::optional<qint32> WholeNumberOf(const Variant& value)
{
    try {
        return value.ToLong();
    } catch (const LbxError&) {
        return std::nullopt;
    }
}

} // namespace

namespace Registry {

void SetRegistryRoot(const QString& productName)
{
    g_currentRoot = RootKey::HKEY_CURRENT_USER;
    g_baseKey = QStringLiteral("Software\\Qor\\") + productName;
    UTIL::EnsureTrailingBackslash(g_baseKey);
}

QString BaseKey()
{
    return g_baseKey;
}

RootKey CurrentRoot()
{
    return g_currentRoot;
}

QString GetString(const QString& section, const QString& valueName, const QString& defaultValue)
{
    const Variant value = ReadKeyValue(SectionPath(section), valueName);
    if (value.IsEmpty()) {
        // The store wins; the ini file is asked when the store holds no value and a fallback path
        // is set.
        return g_iniFallbackPath.isEmpty() ? defaultValue : ReadIniFallback(section, valueName, defaultValue);
    }
    return value.ToText();
}

Variant GetVariant(const QString& section, const QString& valueName, const Variant& defaultValue)
{
    const Variant value = ReadKeyValue(SectionPath(section), valueName);
    return value.IsEmpty() ? defaultValue : value;
}

qint32 GetLong(const QString& section, const QString& valueName, qint32 defaultValue)
{
    Variant value = ReadKeyValue(SectionPath(section), valueName);
    if (value.IsEmpty()) {
        if (g_iniFallbackPath.isEmpty()) {
            return defaultValue;
        }
        // The ini file deals in text, so the default goes in as text and the result is turned back
        // into a number below.
        value = Variant(ReadIniFallback(section, valueName, QString::number(defaultValue)));
    }
    return WholeNumberOf(value).value_or(defaultValue);
}

bool GetBool(const QString& section, const QString& valueName, bool defaultValue)
{
    // Stands for a missing value, which GetLong cannot report by itself. A stored 99999 counts as
    // missing too; any other number but 0 is true.
    constexpr qint32 Unset = 99999;
    const qint32 value = GetLong(section, valueName, Unset);
    return value == Unset ? defaultValue : value != 0;
}

qint16 GetCheckValue(const QString& section, const QString& valueName, bool defaultValue)
{
    return UTIL::BoolToCheckValue(GetBool(section, valueName, defaultValue));
}

bool SaveString(const QString& section, const QString& valueName, const QString& text)
{
    return WriteKeyValue(SectionPath(section), valueName, Variant(text), REG_SZ);
}

bool SaveLong(const QString& section, const QString& valueName, const Variant& value)
{
    return WriteKeyValue(SectionPath(section), valueName, value, REG_DWORD);
}

bool SaveBool(const QString& section, const QString& valueName, bool flag)
{
    return WriteKeyValue(SectionPath(section), valueName, Variant(qint32{flag ? 1 : 0}), REG_DWORD);
}

bool DeleteValue(const QString& section, const QString& valueName)
{
    SettingsStore& store = StoreOf(g_currentRoot);
    return Reported(store.DeleteValue(SectionPath(section), valueName), store);
}

QString GetStringAbs(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    const Variant value = ReadKeyValue(keyPath, valueName);
    return value.IsEmpty() ? defaultValue : value.ToText();
}

QString GetStringFromRoot(RootKey root, const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    // ReadKeyValue takes its root from the shared variable, so that is exchanged for one read and
    // then put back.
    const RootKey previous = g_currentRoot;
    g_currentRoot = root;
    const Variant value = ReadKeyValue(keyPath, valueName);
    g_currentRoot = previous;
    return value.IsEmpty() ? defaultValue : value.ToText();
}

QString GetStringHKLM(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    return GetStringFromRoot(RootKey::HKEY_LOCAL_MACHINE, keyPath, valueName, defaultValue);
}

bool SaveStringHKLM(const QString& keyPath, const QString& valueName, const QString& text)
{
    g_currentRoot = RootKey::HKEY_LOCAL_MACHINE;
    const bool saved = WriteKeyValue(keyPath, valueName, Variant(text), REG_SZ);
    g_currentRoot = RootKey::HKEY_CURRENT_USER;
    return saved;
}

bool CreateKey(const QString& keyPath, RootKey root)
{
    SettingsStore& store = StoreOf(root);
    return Reported(store.CreateKey(keyPath), store);
}

void EnumSectionValues(const QString& section, RList& names, RList& values)
{
    // Name and value are added in pairs, so they keep the same position if both lists came in with
    // equal length; the lists are not emptied first.
    for (const auto& [name, value] : StoreOf(g_currentRoot).Values(SectionPath(section))) {
        names.Add(Variant(name));
        values.Add(ToVariant(value));
    }
}

Variant ReadKeyValue(const QString& keyPath, const QString& valueName)
{
    return ToVariant(StoreOf(g_currentRoot).Read(keyPath, valueName));
}

bool WriteKeyValue(const QString& keyPath, const QString& valueName, const Variant& value, qint32 type)
{
    SettingsStore& store = StoreOf(g_currentRoot);
    // The type decides the form stored: text for REG_SZ, a whole number for REG_DWORD, where
    // ToLong can throw LbxError before anything is written. Another type writes nothing and shows
    // no box.
    switch (type) {
    case REG_SZ:
        return Reported(store.Write(keyPath, valueName, value.ToText()), store);
    case REG_DWORD:
        return Reported(store.Write(keyPath, valueName, value.ToLong()), store);
    default:
        return false;
    }
}

void SetIniFallbackPath(const QString& path)
{
    g_iniFallbackPath = path;
}

QString IniFallbackPath()
{
    return g_iniFallbackPath;
}

QString ReadIniFallback(const QString& section, const QString& valueName, const QString& defaultValue)
{
    IniFileAccess ini;
    QString value;
    ini.ReadSetting(section, valueName, value, defaultValue, g_iniFallbackPath);
    return value;
}

} // namespace Registry

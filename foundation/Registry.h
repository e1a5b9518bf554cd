// The settings store of every program: named text and number values in sections under the
// program's base key, plus a few values read or written by their full key path, per user or
// machine-wide. The hives are files (platform/SettingsStore.h), located anew on every call from
// the environment (XDG_CONFIG_HOME, LBX_MACHINE_CONFIG), so tests and programs can point them
// elsewhere.
//
// Key paths are names joined by "\" ("Software\Qor\Lobbrix\Main-Window"); key paths and value
// names match without regard to case. Texts are stored whole, in any script. Values keep their
// kind: a text value (REG_SZ) or a signed 32-bit number (REG_DWORD).
//
// Reads never fail: a missing key or value, a value of another kind, an unreadable hive give the
// caller's default. Every write answers True when the value is stored and False when the hive
// could not be written (which leaves it as it was), so that a caller can tell the operator.
//
// The designer sets an INI fallback path; while one is set, GetString and GetLong read a value
// that the store lacks from that INI file.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class RList;

namespace Registry {

enum class RootKey
{
    HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE
};

// The value kinds, as the primitives take them.
inline constexpr qint32 REG_SZ = 1;
inline constexpr qint32 REG_DWORD = 4;

// Makes the current user's hive current and the base key "Software\Qor\<product>\".
void SetRegistryRoot(const QString& productName);
QString BaseKey();
RootKey CurrentRoot();

// Section values (key path = base key + section).
QString GetString(const QString& section, const QString& valueName, const QString& defaultValue);
Variant GetVariant(const QString& section, const QString& valueName, const Variant& defaultValue);
// A text value is read as a number by the regional settings, fractions rounded half to even; a
// value that does not convert gives the default.
qint32 GetLong(const QString& section, const QString& valueName, qint32 defaultValue);
// Read with GetLong and the default 99999: 99999 gives the caller's default, 0 False, any other
// number True.
bool GetBool(const QString& section, const QString& valueName, bool defaultValue);
// GetBool as a check-box value: 1 or 0.
qint16 GetCheckValue(const QString& section, const QString& valueName, bool defaultValue);

bool SaveString(const QString& section, const QString& valueName, const QString& text);
// The value rounded to a whole number (halves to even); a value that does not convert throws
// LbxError (type mismatch or overflow) and nothing is written.
bool SaveLong(const QString& section, const QString& valueName, const Variant& value);
bool SaveBool(const QString& section, const QString& valueName, bool flag);
// True also when there was nothing to delete.
bool DeleteValue(const QString& section, const QString& valueName);
// Appends the name and the value (a text, or a number) of every value of the section's key to
// the two lists, which are not emptied first; a missing key appends nothing.
void EnumSectionValues(const QString& section, RList& names, RList& values);

// Full key paths, without the base key.
QString GetStringAbs(const QString& keyPath, const QString& valueName, const QString& defaultValue);
// Reads under the given root and puts the current root back.
QString GetStringFromRoot(RootKey root, const QString& keyPath, const QString& valueName, const QString& defaultValue);
QString GetStringHKLM(const QString& keyPath, const QString& valueName, const QString& defaultValue);
// Writes into the machine-wide hive (mode 0640, see SettingsStore); the current user's hive is
// current afterwards.
bool SaveStringHKLM(const QString& keyPath, const QString& valueName, const QString& text);

// The primitives under them.
bool CreateKey(const QString& keyPath, RootKey root);
// Under the current root: a text, a 32-bit number, or empty when missing.
Variant ReadKeyValue(const QString& keyPath, const QString& valueName);
// Under the current root, as REG_SZ (the value's text) or REG_DWORD (the value as a whole
// number; throws LbxError when it does not convert). False for any other type.
bool WriteKeyValue(const QString& keyPath, const QString& valueName, const Variant& value, qint32 type);

// The designer's INI fallback: empty (no fallback) until set.
void SetIniFallbackPath(const QString& path);
QString IniFallbackPath();
// The value of the key in that INI file, or the default when the file, the section or the key is
// missing or the stored value is empty.
QString ReadIniFallback(const QString& section, const QString& valueName, const QString& defaultValue);

} // namespace Registry

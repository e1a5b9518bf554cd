// Settings read as texts: thin operations over the settings store's sections (Registry.h).
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

namespace UTIL {

// The stored value as text (a number as its decimal digits), or the default as text.
QString GetSettingValue(const QString& section, const QString& valueName, const Variant& defaultValue);
// The stored value as text; empty when missing.
void ReadSetting(const QString& section, const QString& valueName, QString& result);
// The stored text, or the default when it is missing or empty.
void ReadSettingOrDefault(const QString& section, const QString& valueName, const QString& defaultValue,
                          QString& result);
QString GetSettingOrDefault(const QString& section, const QString& valueName, const QString& defaultValue);

// Empty gives the default; otherwise True exactly when the text begins with "1", "y" or "Y"
// (so "Yes" and the number 10 are True, "True" and "no" are False).
bool GetSettingBool(const QString& section, const QString& valueName, bool defaultValue);
// The text read as a number and rounded half to even into 16 bits; empty, not a number, or out of
// range gives the default.
qint16 GetSettingInt(const QString& section, const QString& valueName, qint16 defaultValue);

// Stores the text; False when the store could not be written.
bool WriteSetting(const QString& section, const QString& valueName, const QString& text);

} // namespace UTIL

/*
 * Reads settings as text and converts them where a flag or number is wanted. The reading functions
 * all end in GetSettingValue, most of them through ReadSetting, while WriteSetting goes straight
 * to the registry layer. Nothing is cached here, so each call asks the store again.
 */
#include "foundation/UTILSettings.h"

#include "foundation/LbxError.h"
#include "foundation/Registry.h"

namespace UTIL {

QString GetSettingValue(const QString& section, const QString& valueName, const Variant& defaultValue)
{
    return Registry::GetVariant(section, valueName, defaultValue).ToText();
}

void ReadSetting(const QString& section, const QString& valueName, QString& result)
{
    // The empty text as default makes a missing value look like an empty one, which is why the
    // callers below need only a single isEmpty test.
    result = GetSettingValue(section, valueName, Variant(QString()));
}

void ReadSettingOrDefault(const QString& section, const QString& valueName, const QString& defaultValue,
                          QString& result)
{
    ReadSetting(section, valueName, result);
    if (result.isEmpty()) {
        result = defaultValue;
    }
}

QString GetSettingOrDefault(const QString& section, const QString& valueName, const QString& defaultValue)
{
    QString result;
    ReadSettingOrDefault(section, valueName, defaultValue, result);
    return result;
}

bool GetSettingBool(const QString& section, const QString& valueName, bool defaultValue)
{
    QString text;
    ReadSetting(section, valueName, text);
    if (text.isEmpty()) {
        return defaultValue;
    }
    // Only the very first character counts and nothing is trimmed, so " yes" with a leading space
    // is False.
    const QChar first = text.at(0);
    return first == u'1' || first == u'y' || first == u'Y';
}

qint16 GetSettingInt(const QString& section, const QString& valueName, qint16 defaultValue)
{
    QString text;
    ReadSetting(section, valueName, text);
    if (text.isEmpty()) {
        return defaultValue;
    }
    try {
        // The conversion signals failure by throwing LbxError, which becomes the default here;
        // "12.5" is rounded to 12.
        return Variant(text).ToInteger();
    } catch (const LbxError&) {
        return defaultValue;
    }
}

bool WriteSetting(const QString& section, const QString& valueName, const QString& text)
{
    return Registry::SaveString(section, valueName, text);
}

} // namespace UTIL

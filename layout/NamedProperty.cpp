/*
 * Gives a property one value as both current and default, so it starts out unchanged.
 */
#include "layout/NamedProperty.h"

void NamedProperty::Setup(const QString& name, const Variant& value)
{
    Name = name;
    Value = value;
    DefaultValue = value;
    Loaded = false;
}

bool NamedProperty::IsNotDefault() const
{
    return !VariantEquals(Value, DefaultValue);
}

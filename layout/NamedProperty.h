// A named property of a layout: an open name and value pair beside the layout's fixed fields,
// such as "NewFontDrawer" (the precise text drawing) and "Password". A property is written to
// the layout file while its value differs from the value it was created with, and always once it
// was read from a file, so that what a file holds survives loading and saving again.
#pragma once

#include "foundation/Variant.h"

#include <QString>

class NamedProperty
{
public:
    QString Name;
    Variant Value;
    // The value the property was set up with.
    Variant DefaultValue;
    // Read from a layout file: written back whatever its value.
    bool Loaded = false;

    // Sets the name, and both the value and the default to the value; the property counts as
    // not read from a file.
    void Setup(const QString& name, const Variant& value);
    // Whether Value and DefaultValue differ as variant values (texts compared exactly).
    bool IsNotDefault() const;
    // Whether the layout file keeps the property: changed from its default, or read from a file.
    bool IsWritten() const { return Loaded || IsNotDefault(); }
};

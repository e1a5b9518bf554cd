/*
 * Small stateless conversions between check-box values and flags, and a replacement for NULL
 * fields; other values pass through unchanged.
 */
#include "foundation/UTILControls.h"

namespace UTIL {

bool CheckValueToBool(qint16 checkValue)
{
    return checkValue != 0;
}

qint16 BoolToCheckValue(bool flag)
{
    return flag ? 1 : 0;
}

Variant FieldOrDefault(const Variant& fieldValue, const Variant& defaultValue)
{
    return fieldValue.IsNull() ? defaultValue : fieldValue;
}

} // namespace UTIL

// The check-box value of a flag and back, and a database field with a default for NULL. The
// helpers that select list entries and check boxes are in UTILControlsWidgets.h.
#pragma once

#include "foundation/Variant.h"

#include <QtGlobal>

namespace UTIL {

// True for any value but 0: checked (1) and greyed (2) both count.
bool CheckValueToBool(qint16 checkValue);
// 1 for True, 0 for False.
qint16 BoolToCheckValue(bool flag);

// The field's value, or the default when it is NULL.
Variant FieldOrDefault(const Variant& fieldValue, const Variant& defaultValue);

} // namespace UTIL

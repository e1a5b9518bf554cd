// Selecting list entries by text, selecting all entries, the check-box value of a flag and back,
// and a database field with a default for NULL.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace UTIL {

// Makes the first entry whose text equals the text without regard to case the current one; with
// none, no entry is current (index -1).
void SelectListItemByText(QListWidget& list, const QString& text);
void SelectListItemByText(QComboBox& combo, const QString& text);

// Sets the selected flag of every entry of a multi-select list.
void SelectAllListItems(QListWidget& list, bool flag);

// True for any value but 0: checked (1) and greyed (2) both count.
bool CheckValueToBool(qint16 checkValue);
// 1 for True, 0 for False.
qint16 BoolToCheckValue(bool flag);
// Checks or unchecks the box.
void SetCheckBox(QCheckBox& checkBox, bool flag);

// The field's value, or the default when it is NULL.
Variant FieldOrDefault(const Variant& fieldValue, const Variant& defaultValue);

} // namespace UTIL

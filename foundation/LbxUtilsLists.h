// Selecting a list or combo-box entry by its item data (Qt::UserRole).
#pragma once

#include "foundation/Variant.h"

class QComboBox;
class QListWidget;

namespace LbxUtils {

// Makes the first entry whose item data equals the value (as variants compare) the current one;
// with none, no entry is current (index -1).
void SelectListItemByData(QListWidget& list, const Variant& itemData);
void SelectListItemByData(QComboBox& combo, const Variant& itemData);

} // namespace LbxUtils

/*
 * Selects an entry by comparing its item data, read as a 32-bit integer, with the wanted value;
 * both overloads scan from the top and stop at the first match.
 */
#include "foundation/LbxUtilsLists.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// An entry without data would convert to 0 and wrongly match a wanted 0, hence the isValid test
// first.
bool HoldsData(const QVariant& data, const Variant& wanted)
{
    return data.isValid() && VariantEquals(Variant(data.value<qint32>()), wanted);
}

} // namespace

namespace LbxUtils {

void SelectListItemByData(QListWidget& list, const Variant& itemData)
{
    for (int row = 0; row < list.count(); ++row) {
        if (HoldsData(list.item(row)->data(Qt::UserRole), itemData)) {
            list.setCurrentRow(row);
            return;
        }
    }
    list.setCurrentRow(-1);
}

void SelectListItemByData(QComboBox& combo, const Variant& itemData)
{
    for (int index = 0; index < combo.count(); ++index) {
        if (HoldsData(combo.itemData(index), itemData)) {
            combo.setCurrentIndex(index);
            return;
        }
    }
    combo.setCurrentIndex(-1);
}

} // namespace LbxUtils

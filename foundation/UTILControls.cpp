#include "foundation/UTILControls.h"

#include "foundation/RUtilsLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace UTIL {

void SelectListItemByText(QListWidget& list, const QString& text)
{
    list.setCurrentRow(RUtils::FindListItem(list, text));
}

void SelectListItemByText(QComboBox& combo, const QString& text)
{
    combo.setCurrentIndex(RUtils::FindListItem(combo, text));
}

void SelectAllListItems(QListWidget& list, bool flag)
{
    for (int row = 0; row < list.count(); ++row) {
        list.item(row)->setSelected(flag);
    }
}

bool CheckValueToBool(qint16 checkValue)
{
    return checkValue != 0;
}

qint16 BoolToCheckValue(bool flag)
{
    return flag ? 1 : 0;
}

void SetCheckBox(QCheckBox& checkBox, bool flag)
{
    checkBox.setCheckState(flag ? Qt::Checked : Qt::Unchecked);
}

Variant FieldOrDefault(const Variant& fieldValue, const Variant& defaultValue)
{
    return fieldValue.IsNull() ? defaultValue : fieldValue;
}

} // namespace UTIL

/*
 * Sets selections and check marks directly on the widgets it is given. Finding an entry by text is
 * left to RUtils::FindListItem, whose index goes straight to the widget, so its matching rule
 * decides which entry becomes current.
 */
#include "foundation/UTILControlsWidgets.h"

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

void SetCheckBox(QCheckBox& checkBox, bool flag)
{
    checkBox.setCheckState(flag ? Qt::Checked : Qt::Unchecked);
}

} // namespace UTIL

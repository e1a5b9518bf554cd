/*
 * Adds entries with a number attached to list and combo boxes, and finds entries by a linear
 * search from the top that ignores case.
 */
#include "foundation/RUtilsLists.h"

#include "foundation/TextHelpers.h"

#include <QComboBox>
#include <QListWidget>
#include <limits>

namespace {

// Indexes are 16-bit values; a list longer than that is searched no further.
constexpr int LastSearchableIndex = std::numeric_limits<qint16>::max();

} // namespace

namespace RUtils {

void AddListItemWithData(QListWidget& list, const QString& text, qint32 itemData)
{
    // The data is set before the item joins the list, which then owns and deletes it.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    list.addItem(item);
}

void AddComboItemWithData(QComboBox& combo, const QString& text, qint32 itemData)
{
    combo.addItem(text, itemData);
}

qint16 FindListItem(const QListWidget& list, const QString& text)
{
    // Row 32,767 is the last one tried, so the cast to qint16 cannot overflow and -1 stays free to
    // mean not found.
    for (int row = 0; row < list.count() && row <= LastSearchableIndex; ++row) {
        if (SameText(list.item(row)->text(), text)) {
            return static_cast<qint16>(row);
        }
    }
    return -1;
}

qint16 FindListItem(const QComboBox& combo, const QString& text)
{
    for (int index = 0; index < combo.count() && index <= LastSearchableIndex; ++index) {
        if (SameText(combo.itemText(index), text)) {
            return static_cast<qint16>(index);
        }
    }
    return -1;
}

} // namespace RUtils

// Adding list and combo-box entries that carry a 32-bit item data value, and finding an entry by
// its text. Entries are numbered from 0; the item data is kept in Qt::UserRole.
#pragma once

#include <QString>
#include <QtGlobal>

class QComboBox;
class QListWidget;

namespace RUtils {

// Adds the entry at the end, or at its sorted place when the list sorts its entries.
void AddListItemWithData(QListWidget& list, const QString& text, qint32 itemData);
void AddComboItemWithData(QComboBox& combo, const QString& text, qint32 itemData);

// The index of the first entry whose text equals the text without regard to case; -1 when none.
qint16 FindListItem(const QListWidget& list, const QString& text);
qint16 FindListItem(const QComboBox& combo, const QString& text);

} // namespace RUtils

// Selecting list entries by text, selecting all entries, and checking a check box.
#pragma once

#include <QString>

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

// Checks or unchecks the box.
void SetCheckBox(QCheckBox& checkBox, bool flag);

} // namespace UTIL

// The settings store's writer of a check box's state, beside the window-free store in
// Registry.h.
#pragma once

#include <QString>

class QCheckBox;

namespace Registry {

// 0 unchecked, 1 checked, 2 greyed.
bool SaveCheckBox(const QString& section, const QString& valueName, const QCheckBox& checkBox);

} // namespace Registry

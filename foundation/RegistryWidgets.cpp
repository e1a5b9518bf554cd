/*
 * Maps a check box's three states to a number and stores it through SaveLong, returning its
 * result.
 */
#include "foundation/RegistryWidgets.h"

#include "foundation/Registry.h"
#include "foundation/Variant.h"

#include <QCheckBox>

namespace {

qint32 CheckValueOf(const QCheckBox& checkBox)
{
    switch (checkBox.checkState()) {
    case Qt::Checked:
        return 1;
    // Stored as 2, a greyed box reads back as True through GetBool.
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace

namespace Registry {

bool SaveCheckBox(const QString& section, const QString& valueName, const QCheckBox& checkBox)
{
    return SaveLong(section, valueName, Variant(CheckValueOf(checkBox)));
}

} // namespace Registry

/*
 * Keeps one device name in the settings store and lets the operator pick one from a list. Choose
 * only returns the pick; the caller must pass it to Store to keep it.
 */
#include "foundation/ScannerSourceChoice.h"

#include "foundation/DialogOwner.h"
#include "foundation/Registry.h"

#include <QInputDialog>

namespace {

const QString Section = QStringLiteral("Settings");
const QString Value = QStringLiteral("ScannerDevice");

} // namespace

namespace ScannerSourceChoice {

QString Stored()
{
    return Registry::GetString(Section, Value, QString());
}

void Store(const QString& device)
{
    Registry::SaveString(Section, Value, device);
}

QString Choose(const QStringList& devices)
{
    bool ok = false;
    // Preselects the first device (index 0); false bars typing a name not listed.
    const QString chosen = QInputDialog::getItem(DialogOwner::ActiveWindow(), QStringLiteral("Select Source"),
                                                 QStringLiteral("Sources:"), devices, 0, false, &ok);
    return ok ? chosen : QString();
}

} // namespace ScannerSourceChoice

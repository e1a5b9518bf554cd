/*
 * Supplies the printer interface's defaults: a card page is ignored, and name matching goes
 * through PrinterNames.
 */
#include "rendering/Printer.h"

#include "rendering/PrinterNames.h"

Printer::~Printer() = default;

void Printer::SetCardPage(double, double) {}

bool Printer::DeviceNameContains(const QString& fragment, Qt::CaseSensitivity sensitivity) const
{
    return PrinterNames::Matches(DeviceName(), MakeAndModel(), fragment, sensitivity);
}

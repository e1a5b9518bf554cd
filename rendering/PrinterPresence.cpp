/*
 * Tests whether the printer list is empty and, if so, shows one shared message, so that a caller
 * can stop before printing when Check gives false.
 */
#include "rendering/PrinterPresence.h"

#include "foundation/Notifier.h"

namespace PrinterPresence {

QString NoPrinterText()
{
    return QStringLiteral("There are no printer drivers installed on this machine.\n\n"
                          "Printers are set up in the system's printer settings (CUPS: http://localhost:631/ or "
                          "lpadmin).");
}

bool Check(Printers& printers, const QString& title)
{
    if (!printers.DeviceNames().isEmpty())
        return true;
    Notifier::Current().Show(Notifier::Kind::Info, title, NoPrinterText());
    return false;
}

} // namespace PrinterPresence

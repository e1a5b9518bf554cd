// The one answer of every window that prints when the machine has no printer: the same message,
// naming where printers are set up.
#pragma once

#include "rendering/Printers.h"

#include <QString>

namespace PrinterPresence {

// "There are no printer drivers installed on this machine." and where printers are set up.
QString NoPrinterText();

// True when the printers hold at least one printer; otherwise shows NoPrinterText in a box of the
// title and gives False.
bool Check(Printers& printers, const QString& title = QStringLiteral("Print Problem"));

} // namespace PrinterPresence

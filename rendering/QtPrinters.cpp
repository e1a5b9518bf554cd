/*
 * Lists the system's print queues and keeps one current printer, which a successful selection
 * replaces and which is made from the default queue when none was selected before its first use.
 */
#include "rendering/QtPrinters.h"

#include "rendering/QtPrinter.h"

#include <QPrinterInfo>

QtPrinters::QtPrinters() = default;

QtPrinters::~QtPrinters() = default;

QStringList QtPrinters::DeviceNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool QtPrinters::SelectPrinter(const QString& deviceName)
{
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == deviceName) {
            // The printer held before is destroyed here, which aborts its open document and
            // invalidates references that Current returned.
            m_current = std::make_unique<QtPrinter>(info);
            return true;
        }
    }
    return false;
}

Printer& QtPrinters::Current()
{
    if (!m_current)
        m_current = std::make_unique<QtPrinter>(QPrinterInfo::defaultPrinter());
    return *m_current;
}

QString QtPrinters::DefaultDeviceName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? Printers::DefaultDeviceName() : name;
}

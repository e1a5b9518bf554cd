// The system's print queues as the program's printers.
#pragma once

#include "rendering/Printers.h"

#include <memory>

class QtPrinter;

class QtPrinters final : public Printers
{
public:
    QtPrinters();
    // Defined in the source file, where QtPrinter is a complete type, because destroying the
    // unique_ptr member needs its destructor.
    ~QtPrinters() override;

    QStringList DeviceNames() override;
    bool SelectPrinter(const QString& deviceName) override;
    Printer& Current() override;
    QString DefaultDeviceName() override;

private:
    std::unique_ptr<QtPrinter> m_current;
};

// The installed printers and the program's current printer, which print jobs select by device
// name and draw on. The programs install the system's print queues (QtPrinters, in
// rendering_printers) at start-up; a test installs its own, such as a recording one.
#pragma once

#include <QString>
#include <QStringList>

class Printer;

class Printers
{
public:
    virtual ~Printers();

    // The device names of the installed printers, in the system's order.
    virtual QStringList DeviceNames() = 0;
    // Makes the first installed printer whose device name equals the name (letter case counts)
    // the current printer, with its default settings; False, and the current printer kept, when
    // none does.
    virtual bool SelectPrinter(const QString& deviceName) = 0;
    // The current printer: the system's default printer until one is selected.
    virtual Printer& Current() = 0;
    // The device name of the system's default printer; empty when there is none. Without a
    // system default, the first installed printer.
    virtual QString DefaultDeviceName();

    // The program-wide printers; throws LbxError(ObjectNotSet) while none are installed.
    static Printers& Installed();
    // Installs the printers without taking ownership; nullptr removes them.
    static void Install(Printers* printers);
};

// Raw bytes sent to a printer queue as a document of their own, past the driver, as printer
// commands are. The program-wide instance sends through CUPS; tests install a recording one.
#pragma once

#include <QByteArray>
#include <QString>

class RawPrintJob
{
public:
    virtual ~RawPrintJob();

    // Sends the bytes to the queue as one raw document of the given name; False when the queue
    // cannot take it.
    virtual bool Send(const QString& deviceName, const QString& documentName, const QByteArray& bytes) = 0;

    // The program-wide raw output; CUPS until another is installed.
    static RawPrintJob& Installed();
    // Installs the output without taking ownership; nullptr restores CUPS.
    static void Install(RawPrintJob* job);
};

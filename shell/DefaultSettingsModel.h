// The settings dialog "Lobbrix Settings" without its widgets: this reception PC's printers and
// pass folder, which location it is, the scanner's port and line settings, and the photo capture
// settings object of the Capture Properties tab. Locations are database records added at once;
// the registry values are written only by OK, except "Staff Print Preview", written at each
// click. (The Users and Addresses tabs are the shared pages over UserAdministration and
// BillingAddressesModel, which store at once too.)
#pragma once

#include "capture/LbxImage.h"
#include "visitors/SwipeControl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class InputBox;

class DefaultSettingsModel
{
public:
    // The installed printers as the dialog lists them.
    struct PrinterList
    {
        // Device names in the system's order.
        QStringList names;
        // The system's default printer; empty when there is none.
        QString defaultName;
    };
    // The system's print queues.
    static PrinterList SystemPrinters();
    // Both printer lists: "Default Printer (" with the default's name or "No printers installed"
    // and ")", then every printer.
    static QStringList PrinterEntriesFor(const PrinterList& printers);

    struct LocationEntry
    {
        QString key;
        QString name;
        bool ticked = false;
    };

    static const QString DefaultScannerSettings;

    // Reads the stored values, the printers given, the locations, the serial ports and this
    // station's capture settings.
    void Load(const PrinterList& printers);

    const QStringList& PrinterEntries() const { return m_printerEntries; }
    // -1 for none.
    int PassPrinter = -1;
    int ReportPrinter = -1;
    bool PrintPasses = true;
    bool StaffPrintPreview() const { return m_staffPreview; }
    // Ticking or clearing "Staff Print Preview" is stored at once; a failed write is reported and the
    // old value kept.
    void SetStaffPrintPreview(bool on);
    QString PassFolder;

    QList<LocationEntry> Locations;
    // "Add a new location": asks for a name; a name given is stored at once and the locations
    // read again, keeping the ticks.
    void AddLocation(InputBox& input);

    bool ScannerEnabled = false;
    // "COM<n>" and the device, one per port.
    QStringList PortEntries() const;
    const QList<SwipeControl::ComPort>& Ports() const { return m_ports; }
    // -1 for none.
    int SelectedPort = -1;
    QString ScannerSettings;

    LbxImage& Capture() { return m_capture; }

    // OK: False, with a note and nothing stored, when the scanner is enabled without a port.
    // Otherwise stores the values in order, then the capture page through saveCapture. False,
    // after a box, when a value could not be written: the values in use stay as they were.
    bool Ok(const std::function<void()>& saveCapture);

private:
    // The box that tells the operator a save did not reach the disk.
    static void ReportSaveFailure();
    void ReadLocations(const QList<LocationEntry>& kept);

    QStringList m_printerEntries;
    bool m_printersInstalled = false;
    bool m_staffPreview = true;
    QList<SwipeControl::ComPort> m_ports;
    LbxImage m_capture;
};

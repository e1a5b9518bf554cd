/*
 * Holds the dialog's values between reading and writing. Load reads the registry, the locations,
 * the COM ports and the capture settings; the window changes the public fields; Ok checks them and
 * writes them back. The order inside Ok matters: first the scanner check, then the registry, then
 * the values in use by the running program, and last the capture settings. Printers and the port
 * are kept as indexes into lists made by Load, with -1 for no choice, so Load has to come before
 * Ok.
 */
#include "shell/DefaultSettingsModel.h"

#include "database/LbxDatabase.h"
#include "database/LocationList.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSaveReport.h"
#include "foundation/UTILFiles.h"
#include "shell/InputBox.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"

#include <QDir>
#include <QPrinterInfo>

namespace {

const QString Printing = QStringLiteral("Printing");
const QString Scanner = QStringLiteral("Scanner");

// The entry whose text equals the name ignoring case; -1 for none.
int EntryNamed(const QStringList& entries, const QString& name, int from)
{
    // Load starts at 1 to pass over the default printer's line, which is not a printer name. With
    // the entries "Default Printer (A)", "A" and "B", a stored "b" gives 2.
    for (int i = from; i < entries.size(); ++i) {
        if (entries.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

const QString DefaultSettingsModel::DefaultScannerSettings = QStringLiteral("9600,n,8,1");

DefaultSettingsModel::PrinterList DefaultSettingsModel::SystemPrinters()
{
    PrinterList printers{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
    // Without a system default a job goes to the first printer, which the entry then names.
    if (printers.defaultName.isEmpty() && !printers.names.isEmpty())
        printers.defaultName = printers.names.first();
    return printers;
}

QStringList DefaultSettingsModel::PrinterEntriesFor(const PrinterList& printers)
{
    // The default printer's line is always entry 0, even with no printers installed, so the first
    // installed printer is entry 1.
    QStringList entries{QStringLiteral("Default Printer (") +
                        (printers.names.isEmpty() ? QStringLiteral("No printers installed") : printers.defaultName) +
                        u')'};
    return entries + printers.names;
}

void DefaultSettingsModel::Load(const PrinterList& printers)
{
    m_printersInstalled = !printers.names.isEmpty();
    m_printerEntries = PrinterEntriesFor(printers);
    // With no printers installed both stay at -1, and Ok then leaves the stored names alone.
    PassPrinter = -1;
    ReportPrinter = -1;
    if (m_printersInstalled) {
        for (auto [selected, value] : {std::pair{&PassPrinter, QStringLiteral("PassPrinter")},
                                       std::pair{&ReportPrinter, QStringLiteral("ReportPrinter")}}) {
            const QString stored = Registry::GetString(Printing, value, QString());
            // A printer no longer installed selects nothing, and OK then keeps its name.
            *selected = stored.isEmpty() ? 0 : EntryNamed(m_printerEntries, stored, 1);
        }
    }
    PrintPasses = Registry::GetBool(Printing, QStringLiteral("AutoPrint"), true);
    m_staffPreview = Registry::GetBool(Printing, QStringLiteral("ShowStaffPassPreview"), true);
    PassFolder = Registry::GetString(Printing, QStringLiteral("PassFolder"), QString());

    // Nothing is kept on a fresh load, so the tick shows the site code now in use.
    ReadLocations({});

    ScannerEnabled = Registry::GetBool(Scanner, QStringLiteral("Enabled"), false);
    ScannerSettings = Registry::GetString(Scanner, QStringLiteral("Settings"), DefaultScannerSettings);
    m_ports = SwipeControl::FindComPorts();
    const qint32 port = Registry::GetLong(Scanner, QStringLiteral("Port"), 1);
    // The registry holds the COM number, this field its place in the list: with COM3 and COM5
    // present and 5 stored, it becomes 1. It stays at -1 when the stored port is missing.
    SelectedPort = -1;
    for (int i = 0; i < m_ports.size(); ++i) {
        if (m_ports.at(i).number == port)
            SelectedPort = i;
    }

    m_capture = LbxImage();
    QString prefix;
    m_capture.LoadSettings(LbxDatabase::Instance(), prefix);
}

// Builds the entries anew from the program's location list. The location with the current site
// code starts ticked, but the tick of a kept entry with the same key takes its place, ticked or
// not, so changes not yet saved survive.
void DefaultSettingsModel::ReadLocations(const QList<LocationEntry>& kept)
{
    LbxBASADO::ReadLocations();
    const LocationList& locations = LocationList::Program();
    const qint16 site = LobbrixState::Program().SiteCode();
    Locations.clear();
    // The list counts its items from 1 up to and including Count.
    for (qint16 i = 1; i <= locations.Count(); ++i) {
        const Location& location = *locations.Items(i);
        // Id 7 becomes the key "K7"; Ok drops the first character to get the number back.
        LocationEntry entry{QStringLiteral("K") + QString::number(location.Id), location.Name, location.Id == site};
        for (const LocationEntry& before : kept) {
            if (before.key == entry.key)
                entry.ticked = before.ticked;
        }
        Locations.append(entry);
    }
}

void DefaultSettingsModel::AddLocation(InputBox& input)
{
    const QString name =
        input.Ask(QStringLiteral("Enter the name of the new location"), QStringLiteral("New Location"));
    if (name.isEmpty())
        return;
    // The location is created at once, without waiting for OK.
    LbxDatabase::Instance().RunQueryString(QStringLiteral("CreateLocation"), name, 32);
    // A copy is needed, since ReadLocations takes its argument by reference and clears Locations
    // before it reads the kept ticks.
    const QList<LocationEntry> kept = Locations;
    ReadLocations(kept);
}

void DefaultSettingsModel::SetStaffPrintPreview(bool on)
{
    const SettingsSaveReport::CallerReports reportedHere;
    // The value in use changes only after the save has succeeded; after a failure the old one
    // stays, and the window shows it again.
    if (!Registry::SaveBool(Printing, QStringLiteral("ShowStaffPassPreview"), on)) {
        ReportSaveFailure();
        return;
    }
    m_staffPreview = on;
}

QStringList DefaultSettingsModel::PortEntries() const
{
    QStringList entries;
    for (const SwipeControl::ComPort& port : m_ports)
        entries.append(QStringLiteral("COM%1 (%2)").arg(port.number).arg(port.device));
    return entries;
}

bool DefaultSettingsModel::Ok(const std::function<void()>& saveCapture)
{
    // Checked before anything is written, so a refusal changes nothing. With the scanner off, a
    // missing port does not matter.
    if (ScannerEnabled && SelectedPort < 0) {
        RUtils::ShowInfo(QStringLiteral("You must choose a COM port for the scanner to work correctly"),
                         QStringLiteral("Note"));
        return false;
    }
    // Of several ticked locations the first in the list counts. With none ticked this stays at -1,
    // and neither the stored site code nor the one in use is changed.
    qint16 site = -1;
    for (const LocationEntry& location : std::as_const(Locations)) {
        if (location.ticked) {
            site = static_cast<qint16>(location.key.mid(1).toInt());
            break;
        }
    }
    // Each write replaces the settings file whole or leaves it as it was. The first that fails (a
    // full or read-only disk) ends the saving, before the values in use change.
    const auto store = [&] {
        const SettingsSaveReport::CallerReports reportedHere;
        if (!Registry::SaveBool(Printing, QStringLiteral("AutoPrint"), PrintPasses))
            return false;
        for (auto [selected, value] : {std::pair{PassPrinter, QStringLiteral("PassPrinter")},
                                       std::pair{ReportPrinter, QStringLiteral("ReportPrinter")}}) {
            // The first entry is the system's default printer, stored as no name.
            if (selected == 0 && !Registry::SaveString(Printing, value, QString()))
                return false;
            if (selected > 0 && !Registry::SaveString(Printing, value, m_printerEntries.at(selected)))
                return false;
        }
        // An empty folder removes the value instead of storing an empty text. Either branch is
        // true when its write has failed.
        if (PassFolder.isEmpty() ? !Registry::DeleteValue(Printing, QStringLiteral("PassFolder"))
                                 : !Registry::SaveString(Printing, QStringLiteral("PassFolder"), PassFolder))
            return false;
        if (site >= 0 &&
            !Registry::SaveLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), Variant(qint32(site))))
            return false;
        // Without a chosen port the stored number stays, so a port that is only missing for now is
        // found again later.
        if (SelectedPort >= 0 &&
            !Registry::SaveLong(Scanner, QStringLiteral("Port"), Variant(m_ports.at(SelectedPort).number)))
            return false;
        // Enabled is written last and only if the settings text was stored, so the scanner is
        // never switched on by a save that failed earlier.
        return Registry::SaveString(Scanner, QStringLiteral("Settings"), ScannerSettings) &&
               Registry::SaveLong(Scanner, QStringLiteral("Enabled"), Variant(qint32(ScannerEnabled ? 1 : 0)));
    };
    // The writes are separate, so those made before the failing one remain stored; the running
    // program still uses its old values.
    if (!store()) {
        ReportSaveFailure();
        return false;
    }
    LobbrixState& state = LobbrixState::Program();
    // With no folder given, the program uses the current directory, while the registry holds no
    // value. The trailing separator goes only onto the copy in use, not onto the field or the
    // stored text.
    state.PassFolder = PassFolder.isEmpty() ? QDir::currentPath() : PassFolder;
    UTIL::EnsureTrailingBackslash(state.PassFolder);
    if (site >= 0)
        state.SetSiteCode(site);
    // Runs last, when nothing can refuse any more; a caller with nothing of its own to save may
    // pass an empty function.
    if (saveCapture)
        saveCapture();
    return true;
}

void DefaultSettingsModel::ReportSaveFailure()
{
    RUtils::ShowError(QStringLiteral("The settings could not be saved: the disk may be full or read-only. The "
                                     "settings in use have not changed."),
                      QStringLiteral("Lobbrix Settings"));
}

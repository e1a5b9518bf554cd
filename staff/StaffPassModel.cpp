/*
 * Runs one card from the member's id to the printed result. DoPrint fills the printer list, loads
 * the member and then either hands itself to the dialog callback or prints at once, depending on
 * the stored preview switch. Preview and PrintPass each make their own field adapter and attach it
 * to PassStaff and m_photo, so LoadStaff must have run before either. The printer and the switch
 * are kept in the registry between runs.
 */
#include "staff/StaffPassModel.h"

#include "foundation/Notifier.h"
#include "foundation/Registry.h"
#include "layout/Layout.h"
#include "rendering/BitmapCache.h"
#include "rendering/Printer.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"
#include "staff/StaffExpressionAdapter.h"
#include "visitors/LbxBAS.h"
#include "visitors/PassPreview.h"
#include "visitors/PassPrinting.h"

#include <QDateTime>

namespace {

// The section and value names under which the settings are stored; a renamed one no longer finds
// what was saved before.
const QString Printing = QStringLiteral("Printing");
const QString ShowPreviewValue = QStringLiteral("ShowStaffPassPreview");
const QString PrinterValue = QStringLiteral("StaffPassPrinter");

} // namespace

const QString StaffPassModel::LayoutFile = QStringLiteral("staff.bnl");
const QString StaffPassModel::PreviewProblemText =
    QStringLiteral("The card design could not be loaded. Card designs must be in one of 3 possible places:\r\n\r\n"
                   "1. In the Pictavo program directory\r\n\r\n"
                   "2. In the place given by 'Card Directory' in the Location tab on the Options dialog.\r\n\r\n"
                   "3. In the database repositry.");

bool StaffPassModel::DoPrint(qint32 staffId, const QString& caption,
                             const std::function<void(StaffPassModel&)>& showDialog)
{
    Printed = false;
    Caption = caption.isEmpty() ? QStringLiteral("Staff ID Card") : caption;
    FillPrinterList();
    LoadStaff(staffId);
    ShowPreview = Registry::GetBool(Printing, ShowPreviewValue, true);
    if (ShowPreview) {
        // Printed is read as soon as showDialog returns, so the callback must block until the
        // dialog is closed. Without a callback nothing is printed and the result is False.
        if (showDialog)
            showDialog(*this);
    } else {
        Printed = PrintPass();
    }
    return Printed;
}

void StaffPassModel::FillPrinterList()
{
    const QString stored = Registry::GetString(Printing, PrinterValue, QString());
    PrinterList = Printers::Installed().DeviceNames();
    // With printers A, B and C, a stored "B" gives 1. A stored name that is not installed gives -1
    // and falls back to 0; with no printers at all it stays -1, which PrintPass turns down.
    SelectedPrinter = int(PrinterList.indexOf(stored));
    if (SelectedPrinter < 0 && !PrinterList.isEmpty())
        SelectedPrinter = 0;
}

void StaffPassModel::LoadStaff(qint32 staffId)
{
    // Starting from a fresh object keeps an earlier member's values from lingering in fields that
    // Load might not set.
    PassStaff = StaffData();
    PassStaff.Load(staffId);
}

void StaffPassModel::ShowPhoto()
{
    m_photo.DisplayField(PassStaff.LoadStaffImage());
}

std::optional<QImage> StaffPassModel::Preview(const QSize& box)
{
    StaffExpressionAdapter adapter;
    // Both callbacks capture the local adapter by reference, so they may run only during this
    // call.
    return PassPreview::ShowPreview(
        LayoutFile, &adapter, box,
        [&] {
            ShowPhoto();
            adapter.Init(PassStaff, &m_photo);
        },
        [&] { adapter.Destroy(); });
}

bool StaffPassModel::LayoutIsPortrait() const
{
    Layout layout;
    // The orientation is asked for only after a successful load; a failed load answers False.
    return layout.LoadFrom(LbxBAS::ResolveLayoutPath(LayoutFile)) && layout.IsPortrait();
}

void StaffPassModel::PrintIt()
{
    Printed = PrintPass();
}

void StaffPassModel::SetShowPreview(bool show)
{
    ShowPreview = show;
    Registry::SaveBool(Printing, ShowPreviewValue, show);
}

bool StaffPassModel::PrintPass()
{
    if (PrinterList.isEmpty() && !PrinterPresence::Check(Printers::Installed()))
        return false;
    if (SelectedPrinter < 0 || SelectedPrinter >= PrinterList.size()) {
        Notifier::Current().Show(Notifier::Kind::Plain, QStringLiteral("Lobbrix"),
                                 QStringLiteral("No printer selected!!!"));
        return false;
    }
    QString printer = PrinterList.at(SelectedPrinter);
    // An entry without a name stands for the current printer, whose real name is then used and
    // stored.
    if (printer.isEmpty())
        printer = Printers::Installed().Current().DeviceName();
    StaffExpressionAdapter adapter;
    const PassPrinting::Outcome outcome = PassPrinting::PrintPass(LayoutFile, adapter,
                                                                  [&] {
                                                                      ShowPhoto();
                                                                      adapter.Init(PassStaff, &m_photo);
                                                                  },
                                                                  {printer, true});
    BitmapCache::Instance().Clear(QDateTime::currentDateTime());
    adapter.Destroy();
    // The printer is remembered even when the job failed; only the early returns above leave the
    // stored name alone.
    Registry::SaveString(Printing, PrinterValue, printer);
    return outcome == PassPrinting::Outcome::Printed;
}

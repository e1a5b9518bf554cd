/*
 * Holds the choices behind the print dialogs and turns them into a print job. The constructor
 * lists the printers and selects one, Prepare takes the check boxes from the layout, and Print
 * reads the selection, the copies text and the boxes. Prepare has to run before Print, or the
 * boxes keep their initial false. Print hands back either a refusal text or a job, not both.
 */
#include "designer/dialogs/PrintOutCardModel.h"

#include "foundation/RUtilsPaths.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintSettings.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"

#include <algorithm>
#include <cmath>
#include <limits>

PrintOutCardModel::PrintOutCardModel(Printers& printers, const QString& cardPrinter, qint32 storedCopies)
    : m_printers(printers)
{
    m_entries.append(QStringLiteral("Default (") + printers.Current().DeviceName() + QLatin1Char(')'));
    m_entries.append(printers.DeviceNames());
    if (!cardPrinter.isEmpty()) {
        // A stored printer that is no longer listed leaves m_selected at 0, the default entry.
        for (int index = 0; index < m_entries.size(); ++index) {
            if (m_entries.at(index).compare(cardPrinter, Qt::CaseInsensitive) == 0) {
                m_selected = index;
                break;
            }
        }
    }
    // A stored 0 shows as "1" and 900 as "500"; text typed later is held only to the limits in
    // Print.
    CopiesText = QString::number(std::clamp(storedCopies, 1, MaxListedCopies));
}

QStringList PrintOutCardModel::CopiesEntries()
{
    QStringList entries;
    for (int copies = 1; copies <= MaxListedCopies; ++copies) {
        entries.append(QString::number(copies));
    }
    return entries;
}

void PrintOutCardModel::Prepare(Layout& layout)
{
    auto* settings = dynamic_cast<PrintSettings*>(&layout.GetPrintSettings());
    BothSides = settings != nullptr && settings->BothSides();
    UseSample = settings != nullptr && settings->SampleData();
    BothSidesEnabled = layout.Sides() >= 2;
}

bool PrintOutCardModel::KeyPasses(QChar character)
{
    const ushort code = character.unicode();
    // Digits (48 to 57) and codes below 32, such as backspace, pass. So do "{" and above, so Print
    // still has to check the text.
    return !((code >= 32 && code <= 47) || (code >= 58 && code <= 122));
}

QString PrintOutCardModel::DeviceName() const
{
    return m_selected <= 0 ? m_printers.Current().DeviceName() : m_entries.value(m_selected);
}

QString PrintOutCardModel::ChosenCardPrinter() const
{
    return m_selected <= 0 ? QString() : m_entries.value(m_selected);
}

PrintOutCardModel::Outcome PrintOutCardModel::Print(Layout& layout, qint16 side) const
{
    Outcome outcome;
    bool numeric = false;
    const double copies = CopiesText.trimmed().toDouble(&numeric);
    // The job counts its copies in 16 bits.
    const double rounded = numeric ? std::nearbyint(copies) : 0;
    if (!numeric || !std::isfinite(copies) || rounded < 0 || rounded > std::numeric_limits<qint16>::max()) {
        outcome.title = QStringLiteral("Note");
        outcome.message = QStringLiteral("Number of copies is not valid");
        return outcome;
    }
    QString refusal;
    if (!layout.CanWePrintTo(DeviceName(), refusal)) {
        outcome.title = QStringLiteral("Print");
        outcome.message = refusal;
        outcome.critical = true;
        return outcome;
    }
    outcome.job = std::make_unique<PrintJob>();
    PrintJob& job = *outcome.job;
    job.SetPrinterName(DeviceName());
    // A layout with one side prints one side even if its settings ask for both.
    job.SetBothSides(BothSides && BothSidesEnabled);
    job.SetCopies(static_cast<qint16>(rounded));
    job.SetDesign(&layout);
    job.SetEncode(true);
    job.SetSample(UseSample);
    job.SetSide(side);
    return outcome;
}

QString PrintOutCardModel::JobTitle(const Layout& layout)
{
    return QStringLiteral("Brinlay - ") + RUtils::FileNameOf(layout.Filename());
}

PrintRun::Options PrintOutCardModel::RunOptions()
{
    PrintRun::Options options;
    options.documentPrefix.clear();
    options.alwaysSetCopies = true;
    options.pauseForOneCard = true;
    options.stopCountsAsDone = true;
    options.errorsToJob = true;
    return options;
}

/*
 * Carries a print job from printer selection to its last card. For each card Run resets the
 * printer, lets PrintCard draw one or two sides through StartSide and DrawSide, and then ends or
 * aborts the document. PrintCard returns no result: a refusal or failed encoding sets m_givenUp,
 * which Stopped combines with the operator's stop request. After the card loop or a caught error,
 * RestorePrinter brings the earlier printer back.
 */
#include "rendering/PrintRun.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RegionalSettings.h"
#include "foundation/StatusPipe.h"
#include "layout/BrlDummyDefs.h"
#include "layout/Layout.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintJobEvents.h"
#include "rendering/PrintRunControl.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"
#include "rendering/Surface.h"

#include <QDateTime>
#include <QGuiApplication>

namespace {

// Shared by all PrintRun objects of the process, so a job is refused even when the running one
// belongs to another object.
bool g_jobRunning = false;

// Marks a job as running for as long as the run lasts.
class RunningJob
{
public:
    // Created only after Run has found the flag clear. The destructor clears it again on early
    // returns and exceptions too, so a failed job cannot block the next one.
    RunningJob() { g_jobRunning = true; }
    ~RunningJob() { g_jobRunning = false; }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

void Progress(qint32 percent)
{
    BrlDummyDefs::ReportPrintProgress(percent);
}

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

// The control, the sink and the printers are kept as references and must outlive this object.
PrintRun::PrintRun(PrintRunControl& control, StatusSink& encoderStatus, Printers* printers, Options options)
    : m_control(control), m_encoderStatus(encoderStatus),
      m_printers(printers != nullptr ? *printers : Printers::Installed()), m_options(std::move(options))
{}

bool PrintRun::IsJobRunning()
{
    return g_jobRunning;
}

// m_givenUp stays set until the next Run clears it, so a card given up ends the card loop just as
// a stop request does.
bool PrintRun::Stopped()
{
    return m_givenUp || m_control.StopRequested();
}

bool PrintRun::Run(PrintJob& job, StatusPipe& status)
{
    if (g_jobRunning) {
        job.errDet().AddLine(QStringLiteral("Another print job is running."));
        return false;
    }
    const RunningJob running;
    const QString previousPrinter = m_printers.Current().DeviceName();
    m_givenUp = false;
    // With Copies at 3, a normal job makes three documents with a copy count of 1, and a sample
    // job makes one document with a copy count of 3.
    const int cards = job.Sample() ? 1 : job.Copies();
    const int printerCopies = job.Sample() ? job.Copies() : 1;
    m_control.RunStarting(cards != 1 || m_options.pauseForOneCard);
    try {
        status.SetStatus(QStringLiteral("Job Started: ") +
                         RegionalSettings::FormatDate(DateSerial::FromDateTime(QDateTime::currentDateTime())));
        if (!m_printers.SelectPrinter(job.PrinterName())) {
            job.errDet().AddLine(QStringLiteral("Could not print to ") + job.PrinterName());
            return false;
        }
        if (job.Design() == nullptr)
            throw LbxError(LbxError::ObjectNotSet);
        Layout& layout = *job.Design();
        m_printers.Current().SetCardPage(layout.PlasticWidth(), layout.PlasticHeight());
        // A portrait first side leaves the printer's orientation alone, so every card starts from
        // the orientation the selection gave, not from the one the previous card's last side set.
        const bool selectedLandscape = m_printers.Current().Landscape();
        Surface surface;
        const QString programTitle = QGuiApplication::applicationDisplayName();
        for (int card = 1; card <= cards && !Stopped(); ++card) {
            // A stop request also ends a pause, so it has to be tested again after this loop,
            // before anything is set up for the card.
            while (m_control.PauseRequested() && !Stopped())
                m_control.Wait();
            if (Stopped())
                break;
            status.SetStatus(QStringLiteral("Starting Card ") + Number(card));
            Printer& printer = m_printers.Current();
            if (printer.Landscape() != selectedLandscape)
                printer.SetLandscape(selectedLandscape);
            printer.SetDocumentName(job.Title().isEmpty() ? programTitle : m_options.documentPrefix + job.Title());
            // That driver keeps its own copy count.
            if (m_options.alwaysSetCopies ||
                !printer.DeviceNameContains(QStringLiteral("ZXP Series 8"), Qt::CaseSensitive))
                printer.SetCopies(printerCopies);
            PrintCard(job, layout, surface, printer, status);
            // This is where Run learns whether the card was completed. A stop requested during
            // drawing counts as well, and must be seen before EndDoc closes the document.
            if (Stopped()) {
                status.SetStatus(QStringLiteral("Aborting Print Job"));
                printer.AbortDoc();
                Progress(0);
                break;
            }
            status.SetStatus(QStringLiteral("Finalising"));
            printer.EndDoc();
            Progress(100);
            // Only a card whose EndDoc has returned gets here, so an aborted or failed card
            // triggers neither JobEnded nor CardPrinted.
            job.Events().JobEnded(job);
            if (!job.Sample())
                layout.CardPrinted();
            status.SetStatus(QStringLiteral("Card sent to Printer"));
            m_control.Wait();
        }
        RestorePrinter(previousPrinter);
        return m_options.stopCountsAsDone || !Stopped();
    } catch (const LbxError& error) {
        // Restoring comes first so that the open document is dropped before an error box can wait
        // for the operator.
        RestorePrinter(previousPrinter);
        Failed(job, QStringLiteral("Printing Error: ") + error.Description(), error.Number());
    } catch (const std::exception& error) {
        RestorePrinter(previousPrinter);
        Failed(job, QStringLiteral("Printing Error: ") + QString::fromLocal8Bit(error.what()), 0);
    }
    return false;
}

void PrintRun::PrintCard(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status)
{
    // Both the layout and the job must call for two sides. A one-sided layout takes the path at
    // the end even with BothSides set, and job.Side() then picks the side.
    if (layout.Sides() >= 2 && job.BothSides()) {
        // The percentages are fixed marks for the steps, not measurements; Run adds 100 after
        // EndDoc, or 0 after an abort.
        Progress(5);
        if (!StartSide(job, layout, surface, printer, status, 1))
            return;
        DrawSide(layout, surface, status, 1);
        Progress(30);
        status.SetStatus(QStringLiteral("Side 1: Complete"));
        // Side 2 is a new page of the same document, so the EndDoc in Run covers both sides.
        printer.NewPage();
        Progress(40);
        status.SetStatus(QStringLiteral("Side 2: Setting ") + BrlDummyDefs::OrientationName(layout.Orientation(2)));
        // Side 2 does not go through StartSide, because asking JobStarted and encoding the stripe
        // happen once per card. SetPrinter also receives side 1's orientation here, where
        // StartSide passes false.
        surface.SetPrinter(printer, layout.Orientation(2), layout.Orientation(1));
        surface.SetOrigin(-layout.LeftOffset().ToDouble(), -layout.TopOffset().ToDouble());
        job.Events().Page2Started(job, surface);
        DrawSide(layout, surface, status, 2);
        Progress(80);
        return;
    }
    const qint16 side = job.Side();
    if (!StartSide(job, layout, surface, printer, status, side))
        return;
    DrawSide(layout, surface, status, side);
    Progress(70);
}

bool PrintRun::StartSide(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status,
                         qint16 side)
{
    status.SetStatus(QStringLiteral("Side ") + Number(side) + QStringLiteral(": Setting ") +
                     BrlDummyDefs::OrientationName(layout.Orientation(side)));
    // Asked before the surface is attached to the printer for this side, so a refusal costs no
    // setup, and a receiver must not expect the surface to be ready yet.
    if (!job.Events().JobStarted(job, surface)) {
        m_givenUp = true;
        return false;
    }
    surface.SetPrinter(printer, layout.Orientation(side), false);
    // The offsets go in negated: a LeftOffset of 2 puts the horizontal origin at -2.
    surface.SetOrigin(-layout.LeftOffset().ToDouble(), -layout.TopOffset().ToDouble());
    // Encoding is handed the surface, so it follows the printer and origin setup. On failure
    // m_givenUp makes Run abort the document before anything is drawn.
    if (!LayoutDrawing::ProcessEncoding(layout, surface, m_encoderStatus)) {
        m_givenUp = true;
        return false;
    }
    return true;
}

void PrintRun::DrawSide(Layout& layout, Surface& surface, StatusPipe& status, qint16 side)
{
    status.SetStatus(QStringLiteral("Side ") + Number(side) + QStringLiteral(": Drawing "));
    LayoutDrawing::DrawIntoSurface(layout, surface, side);
}

void PrintRun::Failed(PrintJob& job, const QString& text, int number)
{
    // The job's error list receives the text alone. The number appears only in the title of the
    // box, as "Error: 0" for exceptions other than LbxError.
    if (m_options.errorsToJob) {
        job.errDet().AddLine(text);
    } else {
        RUtils::ShowError(text, QStringLiteral("Error: ") + Number(number));
    }
}

void PrintRun::RestorePrinter(const QString& previous)
{
    // No document of this run may stay open on the printer the job used.
    m_printers.Current().AbortDoc();
    // Selecting changes which printer Current() returns, so the abort has to come before it.
    m_printers.SelectPrinter(previous);
}

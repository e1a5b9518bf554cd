/*
 * Prints a job's cards one after another on the calling thread, pumping events after each card and
 * during a pause so that the window can respond. The buttons merely change m_paused and m_stopped,
 * which DoJob reads at its own checkpoints. For each card PrintCard fills one document, and
 * StartSide prepares its first page, setting m_stopped itself when the card is refused. Progress
 * text travels through the status pipe, percentages through BrlDummyDefs. DoJob selects the job's
 * printer before the first card and restores the former one once the cards are done or an error is
 * caught.
 */
#include "rendering/PrintStatus.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/RegionalSettings.h"
#include "foundation/StatusPipe.h"
#include "layout/BrlDummyDefs.h"
#include "layout/Layout.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintJobEvents.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"
#include "rendering/Surface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Shared by all windows and not synchronised, so jobs have to start on the one GUI thread.
bool g_jobRunning = false;

// Marks a job as running for as long as the run lasts.
class RunningJob
{
public:
    RunningJob() { g_jobRunning = true; }
    ~RunningJob() { g_jobRunning = false; }
    // The destructor of a copy would clear the flag while the job still runs.
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

// Any handler may run in here, even one that starts another job; g_jobRunning is what turns that
// second DoJob away.
void LetMessageLoopRun()
{
    QCoreApplication::processEvents();
}

void Progress(qint32 percent)
{
    BrlDummyDefs::ReportPrintProgress(percent);
}

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

// Keeps a reference, so the printers must outlive the window. Without an argument this throws
// LbxError when no printers are installed.
PrintStatus::PrintStatus(Printers* printers, QWidget* parent)
    : QDialog(parent), m_printers(printers != nullptr ? *printers : Printers::Installed())
{
    setWindowTitle(QStringLiteral("Print Status"));
    m_label1 = new QLabel(QStringLiteral("Status:"), this);
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setReadOnly(true);
    m_bPause = new QPushButton(QStringLiteral("Pause"), this);
    m_bPause->setObjectName(QStringLiteral("bPause"));
    m_bStop = new QPushButton(QStringLiteral("Stop"), this);
    m_bStop->setObjectName(QStringLiteral("bStop"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bPause);
    buttons->addWidget(m_bStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    resize(360, 240);
    connect(m_bPause, &QPushButton::clicked, this, [this] { TogglePause(); });
    // Stopping is a request: the flag takes effect at DoJob's next check, not at the click.
    connect(m_bStop, &QPushButton::clicked, this, [this] { m_stopped = true; });
    RUtils::CentreForm(this);
}

PrintStatus::~PrintStatus()
{
    // The caller owns the pipe and may have dropped it already; then the lock fails and there is
    // nothing to detach.
    if (auto pipe = m_ownPipe.lock())
        pipe->Init(nullptr);
}

void PrintStatus::Msg(const QString& text)
{
    // Text is inserted at the cursor, which the user can move by clicking even in a read-only
    // field.
    m_message->moveCursor(QTextCursor::End);
    m_message->insertPlainText(text + QStringLiteral("\n"));
    m_message->moveCursor(QTextCursor::End);
    m_message->ensureCursorVisible();
    // Paints at once, because no events are processed while a card is being printed.
    m_message->repaint();
}

void PrintStatus::SetStatusPercent(double percent)
{
    SetStatus(RegionalSettings::FormatNumber(percent) + QStringLiteral("%"));
}

void PrintStatus::Unload()
{
    // Detached before hiding, so that a caller who still holds the pipe no longer writes to this
    // window.
    if (auto pipe = m_ownPipe.lock())
        pipe->Init(nullptr);
    hide();
}

QString PrintStatus::Message() const
{
    return m_message->toPlainText();
}

bool PrintStatus::IsJobRunning()
{
    return g_jobRunning;
}

void PrintStatus::TogglePause()
{
    m_paused = !m_paused;
    m_bPause->setText(m_paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}

bool PrintStatus::DoJob(PrintJob& job, std::shared_ptr<StatusPipe>& pipe)
{
    // Must come before the RunningJob below: its destructor would otherwise clear the flag of the
    // job that is already running.
    if (g_jobRunning) {
        job.errDet().AddLine(QStringLiteral("Another print job is running."));
        return false;
    }
    const RunningJob running;
    const QString previousPrinter = m_printers.Current().DeviceName();
    // The window can run several jobs, so flags and button are reset from the run before.
    m_paused = false;
    m_stopped = false;
    m_bPause->setText(QStringLiteral("Pause"));
    m_bPause->setEnabled(true);
    if (!pipe) {
        show();
        pipe = std::make_shared<StatusPipe>();
        pipe->Init(this);
        m_ownPipe = pipe;
    }
    StatusPipe& status = *pipe;
    try {
        status.SetStatus(QStringLiteral("Job Started: ") +
                         RegionalSettings::FormatDate(DateSerial::FromDateTime(QDateTime::currentDateTime())));
        // A sample is one document that the printer repeats, a real run one document per card, so
        // that the layout can advance in between. With 5 copies, a sample gives 1 card with 5
        // printer copies, a real run 5 cards with 1 each.
        const int cards = job.Sample() ? 1 : job.Copies();
        const int printerCopies = job.Sample() ? job.Copies() : 1;
        // A pause takes hold between cards, so a single card offers no place for it.
        if (cards == 1)
            m_bPause->setEnabled(false);
        // A failed selection keeps the current printer, so there is nothing to restore on this way
        // out.
        if (!m_printers.SelectPrinter(job.PrinterName())) {
            job.errDet().AddLine(QStringLiteral("Could not print to ") + job.PrinterName());
            return false;
        }
        if (job.Design() == nullptr)
            throw LbxError(LbxError::ObjectNotSet);
        Layout& layout = *job.Design();
        // A portrait first side leaves the printer's orientation alone, so every card starts from
        // the orientation the selection gave, not from the one the previous card's last side set.
        const bool selectedLandscape = m_printers.Current().Landscape();
        Surface surface;
        const QString programTitle = QGuiApplication::applicationDisplayName();
        for (int card = 1; card <= cards && !m_stopped; ++card) {
            // Events are pumped about every 20 ms so that Continue and Stop get through, and the
            // sleep keeps the wait from using the processor fully.
            while (m_paused && !m_stopped) {
                LetMessageLoopRun();
                QThread::msleep(20);
            }
            // Stop pressed during the pause leaves here, before this card's document is begun.
            if (m_stopped)
                break;
            status.SetStatus(QStringLiteral("Starting Card ") + Number(card));
            Printer& printer = m_printers.Current();
            if (printer.Landscape() != selectedLandscape)
                printer.SetLandscape(selectedLandscape);
            printer.SetDocumentName(job.Title().isEmpty() ? programTitle : QStringLiteral("Lobbrix - ") + job.Title());
            // That driver keeps its own copy count.
            if (!printer.DeviceNameContains(QStringLiteral("ZXP Series 8"), Qt::CaseSensitive))
                printer.SetCopies(printerCopies);
            PrintCard(job, layout, surface, printer, status);
            // PrintCard returns nothing; a refusal by the events or a failed encoding shows in
            // this flag. Aborting then discards whatever the document holds.
            if (m_stopped) {
                status.SetStatus(QStringLiteral("Aborting Print Job"));
                printer.AbortDoc();
                Progress(0);
                break;
            }
            status.SetStatus(QStringLiteral("Finalising"));
            // The document is ended before the layout advances, so an exception from here does not
            // use up a serial number. JobEnded also runs before that, while the layout still
            // stands at the card just printed.
            printer.EndDoc();
            Progress(100);
            job.Events().JobEnded(job);
            if (!job.Sample())
                layout.CardPrinted();
            status.SetStatus(QStringLiteral("Card sent to Printer"));
            // Clicks made while the card was printing arrive here, in time for the loop's checks
            // before the next card.
            LetMessageLoopRun();
        }
        RestorePrinter(previousPrinter);
        return !m_stopped;
    } catch (const LbxError& error) {
        // The open document is thrown away before the message box holds up the program.
        RestorePrinter(previousPrinter);
        RUtils::ShowError(QStringLiteral("Printing Error: ") + error.Description(),
                          QStringLiteral("Error: ") + Number(error.Number()));
    } catch (const std::exception& error) {
        RestorePrinter(previousPrinter);
        RUtils::ShowError(QStringLiteral("Printing Error: ") + QString::fromLocal8Bit(error.what()),
                          QStringLiteral("Error: ") + Number(0));
    }
    return false;
}

// Draws one card into the printer's document but leaves ending it to DoJob. A return before the
// drawing means that StartSide has set m_stopped.
void PrintStatus::PrintCard(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status)
{
    if (layout.Sides() >= 2 && job.BothSides()) {
        Progress(5);
        if (!StartSide(job, layout, surface, printer, status, 1))
            return;
        DrawSide(layout, surface, status, 1);
        Progress(30);
        status.SetStatus(QStringLiteral("Side 1: Complete"));
        printer.NewPage();
        Progress(40);
        status.SetStatus(QStringLiteral("Side 2: Setting ") + BrlDummyDefs::OrientationName(layout.Orientation(2)));
        // Side 2 does not go through StartSide, since JobStarted and the encoding belong to the
        // card and run once. It passes side 1's orientation where a first side passes false.
        surface.SetPrinter(printer, layout.Orientation(2), layout.Orientation(1));
        surface.SetOrigin(-layout.LeftOffset().ToDouble(), -layout.TopOffset().ToDouble());
        job.Events().Page2Started(job, surface);
        DrawSide(layout, surface, status, 2);
        Progress(80);
        return;
    }
    // One side is printed, the one the job names, also when a two-sided layout is printed without
    // BothSides.
    const qint16 side = job.Side();
    if (!StartSide(job, layout, surface, printer, status, side))
        return;
    DrawSide(layout, surface, status, side);
    Progress(70);
}

bool PrintStatus::StartSide(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status,
                            qint16 side)
{
    status.SetStatus(QStringLiteral("Side ") + Number(side) + QStringLiteral(": Setting ") +
                     BrlDummyDefs::OrientationName(layout.Orientation(side)));
    // Asked before the surface is set to the printer, so a refused card has drawn nothing yet.
    if (!job.Events().JobStarted(job, surface)) {
        m_stopped = true;
        return false;
    }
    surface.SetPrinter(printer, layout.Orientation(side), false);
    // The offsets are handed over negated: a left offset of 2 puts the origin's x at -2.
    surface.SetOrigin(-layout.LeftOffset().ToDouble(), -layout.TopOffset().ToDouble());
    if (!LayoutDrawing::ProcessEncoding(layout, surface, *this)) {
        // Uses the same flag as the Stop button, so a failed encoding ends the whole job, not just
        // this card.
        m_stopped = true;
        return false;
    }
    return true;
}

void PrintStatus::DrawSide(Layout& layout, Surface& surface, StatusPipe& status, qint16 side)
{
    status.SetStatus(QStringLiteral("Side ") + Number(side) + QStringLiteral(": Drawing "));
    LayoutDrawing::DrawIntoSurface(layout, surface, side);
}

// The abort has to come first, because selecting changes which printer is current. After a
// finished card no document is open and the abort does nothing. If the previous printer can no
// longer be selected, the job's printer stays current.
void PrintStatus::RestorePrinter(const QString& previous)
{
    // No document of this run may stay open on the printer the job used.
    m_printers.Current().AbortDoc();
    m_printers.SelectPrinter(previous);
}

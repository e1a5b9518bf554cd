// Runs a print job card by card, without a window. Each card is one printer document: side 1,
// and for a two-sided card a new page with side 2; the magnetic stripe is encoded before side 1
// is drawn. Cards are printed through the program's printers (Printers), so a test can print on
// recording printers. Progress lines go to the caller's status pipe, the stripe encoder's own
// lines to the sink given for them; the run asks its control between cards whether to pause or
// stop.
//
// Only one job runs at a time: Run refuses a second while one runs. A card that does not finish
// (stopped, refused by the job's events, failed encoding, a printer error) leaves no open printer
// document; the serial number advances once for each card sent, never in sample mode. After the
// run, and after an error, the printer that was current before is current again. Every card
// starts from the orientation the printer had when the job selected it.
#pragma once

#include <QString>
#include <QtGlobal>

class Layout;
class Printer;
class Printers;
class PrintJob;
class PrintRunControl;
class StatusPipe;
class StatusSink;
class Surface;

// How a program's runs differ; the defaults are the desk program's.
struct PrintRunOptions
{
    // Put before the job's title to name each printer document.
    QString documentPrefix = QStringLiteral("Lobbrix - ");
    // Set the printer's copy count on every printer, also on those that keep their own.
    bool alwaysSetCopies = false;
    // Offer pausing also for a run of one card.
    bool pauseForOneCard = false;
    // A run ended by Stop or by a card given up still counts as done.
    bool stopCountsAsDone = false;
    // An error during the run goes into the job's errDet instead of a box.
    bool errorsToJob = false;
};

class PrintRun
{
public:
    using Options = PrintRunOptions;

    // Without printers, the program's (Printers::Installed()).
    PrintRun(PrintRunControl& control, StatusSink& encoderStatus, Printers* printers = nullptr, Options options = {});

    // Runs the job; True when every card was sent (see Options). The job's errDet receives the
    // reason for a job that cannot start; an error during the run is shown to the operator.
    bool Run(PrintJob& job, StatusPipe& status);

    // Whether some job is running now.
    static bool IsJobRunning();

private:
    bool Stopped();
    void PrintCard(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status);
    bool StartSide(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status, qint16 side);
    void DrawSide(Layout& layout, Surface& surface, StatusPipe& status, qint16 side);
    void RestorePrinter(const QString& previous);
    // Reports an error that ended the run.
    void Failed(PrintJob& job, const QString& text, int number);

    PrintRunControl& m_control;
    StatusSink& m_encoderStatus;
    Printers& m_printers;
    Options m_options;
    // The run gave the card in hand up itself (refused by the job's events, failed encoding).
    bool m_givenUp = false;
};

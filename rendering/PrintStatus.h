// The print status window, "Print Status": runs a print job card by card (DoJob), shows its
// progress lines and offers Pause/Continue and Stop. Each card is one printer document: side 1,
// and for a two-sided card a new page with side 2; the magnetic stripe is encoded before side 1 is
// drawn. Cards are printed through the program's printers (Printers), so a test can print on
// recording printers.
//
// Only one job runs at a time: DoJob refuses a second while one runs. A card that does not
// finish (stopped, refused by the job's events, failed encoding, a printer error) leaves no open
// printer document; the serial number advances once for each card sent, never in sample mode.
// After the run, and after an error, the printer that was current before is current again. Every
// card starts from the orientation the printer had when the job selected it.
#pragma once

#include "foundation/StatusSink.h"

#include <QDialog>
#include <QString>
#include <memory>

class Layout;
class Printer;
class Printers;
class PrintJob;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class StatusPipe;
class Surface;

class PrintStatus : public QDialog, public StatusSink
{
public:
    explicit PrintStatus(Printers* printers = nullptr, QWidget* parent = nullptr);
    ~PrintStatus() override;

    // Appends the text and a line break to the progress lines and scrolls to the end.
    void Msg(const QString& text);
    void SetStatus(const QString& text) override { Msg(text); }
    // The value followed by "%".
    void SetStatusPercent(double percent) override;
    void SetVisible(bool visible) override { setVisible(visible); }
    void Unload() override;

    // Runs the job. Without a pipe the window shows itself and hands back a new pipe that talks
    // to it; with one, every progress line goes to that pipe. True when every card was sent.
    bool DoJob(PrintJob& job, std::shared_ptr<StatusPipe>& pipe);

    // The progress lines shown.
    QString Message() const;
    bool IsPaused() const { return m_paused; }
    bool IsStopped() const { return m_stopped; }
    // Whether some window is running a job now.
    static bool IsJobRunning();

private:
    void TogglePause();
    void PrintCard(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status);
    bool StartSide(PrintJob& job, Layout& layout, Surface& surface, Printer& printer, StatusPipe& status,
                   qint16 side);
    void DrawSide(Layout& layout, Surface& surface, StatusPipe& status, qint16 side);
    void RestorePrinter(const QString& previous);

    Printers& m_printers;
    QLabel* m_label1;
    QPlainTextEdit* m_message;
    QPushButton* m_bPause;
    QPushButton* m_bStop;
    bool m_paused = false;
    bool m_stopped = false;
    // The pipe this window made for a caller, detached when the window goes.
    std::weak_ptr<StatusPipe> m_ownPipe;
};

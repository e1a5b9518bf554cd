// The print status window, "Print Status": runs a print job (DoJob) through a PrintRun, shows its
// progress lines and offers Pause/Continue and Stop, which the run asks for between cards.
#pragma once

#include "foundation/StatusSink.h"
#include "rendering/PrintRun.h"
#include "rendering/PrintRunControl.h"

#include <QDialog>
#include <QString>
#include <memory>

class Layout;
class Printers;
class PrintJob;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class StatusPipe;

class PrintStatus : public QDialog, public StatusSink, public PrintRunControl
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
    bool DoJob(PrintJob& job, std::shared_ptr<StatusPipe>& pipe, PrintRun::Options options = {});

    // Prints the job on the layout: the job's Design becomes the layout, a print status window
    // runs it and is closed again. False when not every card was sent; the errors are in the
    // job's errDet.
    static bool PrintLayout(Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe);

    // The progress lines shown.
    QString Message() const;
    bool IsPaused() const { return m_paused; }
    bool IsStopped() const { return m_stopped; }

    void RunStarting(bool pauseOffered) override;
    bool PauseRequested() override { return m_paused; }
    bool StopRequested() override { return m_stopped; }
    // Lets the window's events run, resting a moment while the run is held.
    void Wait() override;

private:
    void TogglePause();

    Printers* m_printers;
    QLabel* m_label1;
    QPlainTextEdit* m_message;
    QPushButton* m_bPause;
    QPushButton* m_bStop;
    bool m_paused = false;
    bool m_stopped = false;
    // The pipe this window made for a caller, detached when the window goes.
    std::weak_ptr<StatusPipe> m_ownPipe;
};

// The progress window of report printing: a text, the progress bar "PercentDone" and the button
// "Cancel", which records the operator's wish to stop as the program-wide dialog answer
// (ProgramValues::SetDialogResult(true)) and leaves the window open for the job to close. It is
// a status window that a StatusPipe can drive: a status text replaces the "Progress:" caption.
#pragma once

#include "foundation/StatusSink.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class LbxPrintStatus : public QDialog, public StatusSink
{
public:
    // Builds the window and centres it on the main window's monitor (RUtils::CentreForm).
    explicit LbxPrintStatus(QWidget* parent = nullptr);

    void SetStatus(const QString& text) override;
    // The percentage, rounded and kept within 0 to 100.
    void SetStatusPercent(double percent) override;
    void SetVisible(bool visible) override;
    void Unload() override;

private:
    QLabel* m_progressLabel;
    QProgressBar* m_percentDone;
};

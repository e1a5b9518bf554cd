// Forwards status texts and a percentage from a long job to the status window that the job's
// owner attached, or to nothing, so that the job need not know who shows its progress.
#pragma once

#include "foundation/StatusSink.h"

class StatusPipe
{
public:
    // Attaches the window, replacing any earlier one; nullptr detaches. The pipe does not own it:
    // a window that goes away by other means must be detached first.
    void Init(StatusSink* frmToUse) { m_window = frmToUse; }

    void SetStatus(const QString& Value);
    void SetStatusPercent(double Value);
    void ShowStatusWindow();

    // Unloads the attached window and detaches it; later calls do nothing until Init.
    void HideStatusWindow();

private:
    StatusSink* m_window = nullptr;
};

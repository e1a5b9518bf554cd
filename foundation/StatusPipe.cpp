/*
 * Passes each call to the attached window, or drops it while none is attached.
 */
#include "foundation/StatusPipe.h"

void StatusPipe::SetStatus(const QString& Value)
{
    if (m_window != nullptr) {
        m_window->SetStatus(Value);
    }
}

void StatusPipe::SetStatusPercent(double Value)
{
    if (m_window != nullptr) {
        m_window->SetStatusPercent(Value);
    }
}

void StatusPipe::ShowStatusWindow()
{
    if (m_window != nullptr) {
        m_window->SetVisible(true);
    }
}

void StatusPipe::HideStatusWindow()
{
    if (m_window != nullptr) {
        StatusSink* window = m_window;
        // Detached before Unload, so a call reaching this pipe during unloading finds no window.
        m_window = nullptr;
        window->Unload();
    }
}

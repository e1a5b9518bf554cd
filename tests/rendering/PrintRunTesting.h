// What the print run tests watch a run with: a sink that keeps the progress lines, and a control
// that asks for a pause or a stop when a test sets the flag, remembers whether pausing was
// offered and counts the waits, calling the test back at each.
#pragma once

#include "foundation/StatusSink.h"
#include "rendering/PrintRunControl.h"

#include <QStringList>
#include <functional>

// Keeps the progress lines a job sends.
class RecordingSink final : public StatusSink
{
public:
    void SetStatus(const QString& text) override { m_lines << text; }
    void SetStatusPercent(double percent) override { m_lines << QString::number(percent) + QStringLiteral("%"); }
    void SetVisible(bool) override {}
    void Unload() override {}

    QStringList m_lines;
};

class TestRunControl final : public PrintRunControl
{
public:
    void RunStarting(bool pauseOffered) override
    {
        m_pauseOffered = pauseOffered;
        m_paused = false;
        m_stopped = false;
    }
    bool PauseRequested() override { return m_paused; }
    bool StopRequested() override { return m_stopped; }
    void Wait() override
    {
        ++m_waits;
        if (m_onWait)
            m_onWait();
    }

    bool m_pauseOffered = false;
    bool m_paused = false;
    bool m_stopped = false;
    int m_waits = 0;
    std::function<void()> m_onWait;
};

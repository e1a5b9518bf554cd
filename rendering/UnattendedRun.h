// A print run that nobody watches: never held, never stopped, its progress lines dropped.
#pragma once

#include "foundation/StatusSink.h"
#include "rendering/PrintRunControl.h"

class UnattendedRun final : public PrintRunControl, public StatusSink
{
public:
    void RunStarting(bool) override {}
    bool PauseRequested() override { return false; }
    bool StopRequested() override { return false; }
    void Wait() override {}
    void SetStatus(const QString&) override {}
    void SetStatusPercent(double) override {}
    void SetVisible(bool) override {}
    void Unload() override {}
};

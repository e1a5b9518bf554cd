// What a status pipe talks to: a status window showing a job's progress. The window belongs to
// whoever created it; Unload is the one call through which the pipe ends it.
#pragma once

#include <QString>

class StatusSink
{
public:
    virtual ~StatusSink() = default;

    virtual void SetStatus(const QString& text) = 0;
    virtual void SetStatusPercent(double percent) = 0;
    virtual void SetVisible(bool visible) = 0;

    // Closes the window and lets it be destroyed; the pipe does not use it afterwards.
    virtual void Unload() = 0;
};

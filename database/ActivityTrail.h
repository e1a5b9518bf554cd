// The activity trail: a stack of short step names that tells what the program was doing, read
// by every error report. Item 1 is the oldest step; callers pop what they push.
#pragma once

#include "foundation/StringList.h"

#include <QString>

class ActivityTrail
{
public:
    // The main program's trail, created on first use.
    static ActivityTrail& Program();

    void Push(const QString& step);
    // Removes the newest step; nothing when the trail is empty.
    void Pop();
    // Empties the trail, then pushes the step.
    void Reset(const QString& step);
    // Replaces the newest step; nothing when the trail is empty.
    void Replace(const QString& step);
    void Clear();
    // The steps from the oldest on, ", " in front of a step whenever the text so far is not
    // empty (so an empty first step leaves no trace); empty for an empty trail.
    QString Text() const;

private:
    StringList m_steps;
};

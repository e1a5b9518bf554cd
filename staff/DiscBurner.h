// The disc burner that the bureau batch writes its export onto: files are added, a burn is
// started with a volume label and then polled for its status code and progress. The codes are
// those the staff window shows: 0 nothing, 1 burn started, 2 burn failed, 3 final steps, 4
// preparing files, 5 burn in progress, 6 no blank media, 7 burn complete.
#pragma once

#include <QString>
#include <QtGlobal>

class DiscBurner
{
public:
    enum Code : qint32
    {
        Idle = 0,
        Started = 1,
        Failed = 2,
        FinalSteps = 3,
        Preparing = 4,
        InProgress = 5,
        NoMedia = 6,
        Complete = 7,
        Compiling = 20,
    };

    virtual ~DiscBurner() = default;

    virtual void AddFile(const QString& path) = 0;
    // Starts writing the files added, as one closed session; returns at once.
    virtual void Burn(const QString& volumeLabel) = 0;
    // The current code, with the progress and the total filled in while a burn writes.
    virtual qint32 GetBurnStatus(qint32& done, qint32& total) = 0;
    // True while a burn runs.
    virtual bool IsBusy() = 0;
    // True when a burn can be started: a drive with blank media and no burn running.
    virtual bool IsReady() = 0;
    // Afterwards the status is 0, so that a finished burn is handled once.
    virtual void Reset() = 0;
    virtual qint32 Status() const = 0;
};

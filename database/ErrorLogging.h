// The main program's error logger and the operations on its activity trail. LogError writes one
// record through the stored procedure "LogError" of the shared database (site code, error
// number, description, trail, routine) and then shows the error to the operator in the note
// titled "Note". When the record cannot be written because of a failure that reaches the logger,
// the report goes on the clipboard instead and the operator is told so.
//
// A call made while the logger is writing its record (the database layer reporting its own
// failure of that write) does nothing at all.
#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

namespace ErrorLogging {

void PushTrace(const QString& step);
void PopTrace();
void ResetTrace(const QString& step);
void ReplaceTrace(const QString& step);
void ClearTrace();
QString GetTraceText();

// Never raises, except when the clipboard fallback itself fails.
void LogError(qint32 number, const QString& description, const QString& routine);
// Writes the record of LogError and shows nothing, for failures that nobody may be there to read
// (those of timers over an unattended desk); a record that cannot be written is dropped. Never
// raises.
void RecordError(qint32 number, const QString& description, const QString& routine);

// The failures of one repeating timer. While a tick of it runs (a Tick lives), a failure with the
// routine, number and description of one already reported since the timer's last good tick is
// not reported again; a tick without any failure forgets them. So a database that has gone away
// is reported once, not at every tick.
class RepeatedFailures
{
public:
    class Tick
    {
    public:
        explicit Tick(RepeatedFailures& failures);
        ~Tick();
        Tick(const Tick&) = delete;
        Tick& operator=(const Tick&) = delete;

    private:
        RepeatedFailures& m_failures;
        RepeatedFailures* m_outer;
    };

    // True when the failure is new since the last good tick (and is then remembered).
    bool FirstReport(qint32 number, const QString& description, const QString& routine);

private:
    QSet<QString> m_reported;
    bool m_failedThisTick = false;
};

} // namespace ErrorLogging

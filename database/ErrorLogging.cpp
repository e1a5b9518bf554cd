/*
 * Writes error records to the shared database and tells the operator, falling back to the
 * clipboard when the write fails. LogError and RecordError share one writer and the flag
 * g_logging, which turns away calls that arrive while a record is being written. While a
 * RepeatedFailures::Tick lives, g_tick points to its owner, and LogError asks that owner whether
 * the failure is new. The trace functions work on the program's activity trail, whose text goes
 * into each record.
 */
#include "database/ErrorLogging.h"

#include "database/ActivityTrail.h"
#include "database/DBQuery.h"
#include "database/DatabaseHost.h"
#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// True while LogError writes its record.
bool g_logging = false;

// The repeating timer whose tick runs now, if any.
ErrorLogging::RepeatedFailures* g_tick = nullptr;

void ReportThroughClipboard(const LbxError& failure, qint32 number, const QString& description, const QString& routine)
{
    // A failed write leaves the flag set. It is cleared before anything below can throw, or every
    // later report would be dropped.
    g_logging = false;
    const QString report =
        QStringLiteral("The following error information could not be logged because of an error. The error was ") +
        QString::number(failure.Number()) + QStringLiteral(", ") + failure.Description() +
        QStringLiteral("\r\n\r\nThe original error was error ") + QString::number(number) + QStringLiteral(", ") +
        description + QStringLiteral(" - ") + routine;
    // The clipboard needs a QGuiApplication. In a program without one the cast gives null, and the
    // report travels in the exception instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("There is no clipboard: ") + report);
    QGuiApplication::clipboard()->setText(report);
    RUtils::ShowInfo(report + QStringLiteral("\r\n\r\nThis information has been put on the clipboard, you should "
                                             "paste it somewhere safe so you can report this problem."),
                     QStringLiteral("Note"));
}

void WriteRecord(qint32 number, const QString& description, const QString& routine, const QString& trail)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LogError"));
    query.AddIntParameter(QStringLiteral("@sitecode"), DatabaseHost::CurrentSiteCode());
    query.AddIntParameter(QStringLiteral("@errnum"), number);
    query.AddStringParameter(QStringLiteral("@errmsg"), description, 256);
    // The trail goes into @location and the routine into @info, which the parameter names do not
    // make plain.
    query.AddStringParameter(QStringLiteral("@location"), trail, 128);
    query.AddStringParameter(QStringLiteral("@info"), routine, 256);
    query.ExecuteQuery();
}

} // namespace

namespace ErrorLogging {

void PushTrace(const QString& step)
{
    ActivityTrail::Program().Push(step);
}

void PopTrace()
{
    ActivityTrail::Program().Pop();
}

void ResetTrace(const QString& step)
{
    ActivityTrail::Program().Reset(step);
}

void ReplaceTrace(const QString& step)
{
    ActivityTrail::Program().Replace(step);
}

void ClearTrace()
{
    ActivityTrail::Program().Clear();
}

QString GetTraceText()
{
    return ActivityTrail::Program().Text();
}

void LogError(qint32 number, const QString& description, const QString& routine)
{
    // g_logging is tested first, so a call turned away by it is neither remembered as reported nor
    // counted against the tick.
    if (g_logging || (g_tick && !g_tick->FirstReport(number, description, routine)))
        return;
    g_logging = true;
    try {
        const QString trail = GetTraceText();
        WriteRecord(number, description, routine, trail);
        // Cleared before the message is shown, so that a failure reported while it is up is logged
        // rather than dropped.
        g_logging = false;
        RUtils::ShowInfo(QStringLiteral("The following error has occurred: Error ") + QString::number(number) +
                             QStringLiteral(", ") + description + QStringLiteral(".||This happened when ") + routine +
                             QStringLiteral(" at ") + trail,
                         QStringLiteral("Note"));
    } catch (const LbxError& failure) {
        ReportThroughClipboard(failure, number, description, routine);
    }
}

// Unlike LogError, this does not ask g_tick, so a repeated failure is recorded each time.
void RecordError(qint32 number, const QString& description, const QString& routine)
{
    if (g_logging)
        return;
    g_logging = true;
    try {
        WriteRecord(number, description, routine, GetTraceText());
    } catch (const LbxError&) {
    }
    g_logging = false;
}

// The tick that was running is kept in m_outer and put back at the end, so ticks may nest but must
// end in reverse order.
RepeatedFailures::Tick::Tick(RepeatedFailures& failures) : m_failures(failures), m_outer(g_tick)
{
    m_failures.m_failedThisTick = false;
    g_tick = &m_failures;
}

RepeatedFailures::Tick::~Tick()
{
    g_tick = m_outer;
    // If tick 1 fails it reports; the same failure in tick 2 is silent; a good tick 3 empties the
    // set, so tick 4 would report it again.
    if (!m_failures.m_failedThisTick)
        m_failures.m_reported.clear();
}

bool RepeatedFailures::FirstReport(qint32 number, const QString& description, const QString& routine)
{
    // Set for known failures too; otherwise a tick that only repeated one would look good, empty
    // the set and let the next tick report it again.
    m_failedThisTick = true;
    const QString key = routine + u'\n' + QString::number(number) + u'\n' + description;
    if (m_reported.contains(key))
        return false;
    m_reported.insert(key);
    return true;
}

} // namespace ErrorLogging

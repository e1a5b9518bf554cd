/*
 * Decides at each tick what the main window's clock-driven work is and has it done through the
 * functions in Actions. Nothing runs until startupComplete says yes. The general tick handles a
 * change of day first, then the count, then the refresh that is due; the heartbeat tick has one
 * action. Both go through Guarded, which keeps exceptions derived from std::exception away from
 * the timer and remembers the last failure separately for each timer.
 */
#include "shell/MainWindowTimers.h"

#include "foundation/LbxError.h"

#include <exception>

MainWindowTimers::MainWindowTimers(Actions actions, Clock clock)
    : m_actions(std::move(actions)), m_clock(std::move(clock)), m_nextPeriodicRefresh(m_clock().addSecs(60))
{}

QString MainWindowTimers::CountText(qint32 count)
{
    return count == 0 ? QStringLiteral("None") : QString::number(count);
}

void MainWindowTimers::DayChanged(const QDate& today)
{
    m_actions.periodicRefresh();
    m_actions.showDay(today);
}

void MainWindowTimers::GeneralTick()
{
    if (!m_actions.startupComplete())
        return;
    Guarded(QStringLiteral("TheTimer"), m_generalFailure, [this] {
        const QDateTime now = m_clock();
        // m_lastDay is invalid at first, so the first tick after start-up counts as a change of
        // day. It is stored after DayChanged has succeeded; if that throws, the next tick tries
        // the change again.
        if (now.date() != m_lastDay) {
            DayChanged(now.date());
            m_lastDay = now.date();
        }
        m_actions.showCount(CountText(m_actions.numberLoggedIn()));
        // The refresh runs at the first tick at or after its time. If it is due at 12:00:05 and
        // ticks come at 12:00:00 and 12:00:10, it runs at 12:00:10 and is next due at 12:01:10.
        if (now >= m_nextPeriodicRefresh) {
            m_actions.periodicRefresh();
            m_nextPeriodicRefresh = now.addSecs(60);
        }
    });
}

void MainWindowTimers::HeartbeatTick()
{
    if (!m_actions.startupComplete())
        return;
    Guarded(QStringLiteral("Heartbeat"), m_heartbeatFailure, [this] { m_actions.heartbeat(); });
}

void MainWindowTimers::DelaySweep()
{
    m_nextPeriodicRefresh = m_clock().addSecs(60);
}

void MainWindowTimers::Guarded(const QString& timer, std::optional<QString>& lastFailure,
                               const std::function<void()>& work)
{
    QString failure;
    try {
        work();
        // Success forgets the last failure, so the same error is reported again if it returns
        // after a good tick.
        lastFailure.reset();
        return;
    } catch (const LbxError& error) {
        failure = error.Description();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    // An empty lastFailure differs from every text, so a first failure is reported. The report
    // function may be left unset.
    if (failure != lastFailure && m_actions.report)
        m_actions.report(timer, failure);
    lastFailure = failure;
}

/*
 * Start resets the shared clock and the set of asked copies; each single-shot Round then searches
 * afresh and either emits Ended or schedules the next round.
 */
#include "launcher/InstanceClosing.h"

#include "launcher/KillApplication.h"

InstanceClosing::InstanceClosing(QObject* parent) : QObject(parent)
{
    m_round.setSingleShot(true);
    connect(&m_round, &QTimer::timeout, this, &InstanceClosing::Round);
}

void InstanceClosing::Start(const QString& programFileName, const Timing& timing)
{
    m_programFileName = programFileName;
    m_timing = timing;
    m_asked.clear();
    m_clock.start();
    m_round.start(0);
}

void InstanceClosing::Round()
{
    const QList<pid_t> running = KillApplication::FindProcessesByExe(m_programFileName);
    if (running.isEmpty() || std::chrono::milliseconds(m_clock.elapsed()) >= m_timing.limit) {
        emit Ended(running);
        return;
    }
    for (const pid_t pid : running) {
        // A pid joins the set only once its signal was delivered, so a failed request is tried
        // again next round.
        if (!m_asked.contains(pid) && KillApplication::AskToClose(pid))
            m_asked.insert(pid);
    }
    m_round.start(m_timing.pause);
}

// The clock-driven work of the main window, as tick functions that its timers call (the general
// timer every 10 seconds, the heartbeat every 2 seconds): the day change, the count of people
// signed in, the minute's periodic refresh of the active section window and the rogues gallery.
// The time comes from a clock that tests replace, so midnight and the minute pass without waiting.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class MainWindowTimers
{
public:
    struct Actions
    {
        std::function<bool()> startupComplete;
        // Routes the periodic refresh command to the active section window.
        std::function<void()> periodicRefresh;
        // Sets the month view to the day and reloads the diary ticker for it.
        std::function<void(const QDate&)> showDay;
        std::function<qint32()> numberLoggedIn;
        // The text of the status bar's count panel.
        std::function<void(const QString&)> showCount;
        // The main screen's heartbeat (the rogues gallery's next person).
        std::function<void()> heartbeat;
        // A tick's failure, with the timer's name; a failure that repeats is reported once.
        std::function<void(const QString& timer, const QString& error)> report;
    };
    using Clock = std::function<QDateTime()>;

    explicit MainWindowTimers(Actions actions, Clock clock = &QDateTime::currentDateTime);

    void GeneralTick();
    void HeartbeatTick();
    // Puts the periodic refresh off to one minute from now (the appointments window calls it
    // while the operator works in its list).
    void DelaySweep();

    QDateTime NextPeriodicRefresh() const { return m_nextPeriodicRefresh; }
    // The count panel's text: "None" for nobody, else the number.
    static QString CountText(qint32 count);

private:
    void DayChanged(const QDate& today);
    // Runs a tick's work; reports a failure unless it is the one this timer reported last.
    void Guarded(const QString& timer, std::optional<QString>& lastFailure, const std::function<void()>& work);

    Actions m_actions;
    Clock m_clock;
    QDateTime m_nextPeriodicRefresh;
    QDate m_lastDay;
    std::optional<QString> m_generalFailure;
    std::optional<QString> m_heartbeatFailure;
};

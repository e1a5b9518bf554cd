// The main window's timers driven by a test clock: the day change, the count panel, the periodic
// refresh and its delay, and failures reported once.
#include "shell/MainWindowTimers.h"
#include "foundation/LbxError.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks MainWindowTimers without a window or real waiting: every action it calls adds a line to
// one event list, and the clock is a field that the tests move by hand. A test builds the timers
// from a Recorder, changes its fields between ticks, and compares what Take() returns with the
// exact events and their order.
struct Recorder
{
    QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0));
    bool started = true;
    qint32 loggedIn = 0;
    bool heartbeatFails = false;
    QStringList events;

    // The actions and the clock keep a pointer to this Recorder, so it must outlive the timers and
    // stay in place. In return, a changed field takes effect at the next tick.
    MainWindowTimers Timers()
    {
        MainWindowTimers::Actions actions;
        actions.startupComplete = [this] { return started; };
        actions.periodicRefresh = [this] { events << QStringLiteral("refresh"); };
        actions.showDay = [this](const QDate& day) { events << QStringLiteral("day ") + day.toString(Qt::ISODate); };
        actions.numberLoggedIn = [this] { return loggedIn; };
        actions.showCount = [this](const QString& text) { events << QStringLiteral("count ") + text; };
        actions.heartbeat = [this] {
            // Thrown before the event is added, so a failed heartbeat leaves only its report in
            // the list.
            if (heartbeatFails)
                throw LbxError(5, QStringLiteral("no gallery"));
            events << QStringLiteral("heartbeat");
        };
        actions.report = [this](const QString& timer, const QString& error) {
            events << QStringLiteral("report ") + timer + QStringLiteral(": ") + error;
        };
        return MainWindowTimers(actions, [this] { return now; });
    }
    // Empties the list as it returns it, so each call gives only the events since the last one.
    QStringList Take() { return std::exchange(events, {}); }
};

} // namespace

TEST(MainWindowTimers, NothingRunsBeforeStartUpAndTheFirstTickShowsToday)
{
    Recorder r;
    MainWindowTimers timers = r.Timers();
    r.started = false;
    timers.GeneralTick();
    timers.HeartbeatTick();
    EXPECT_TRUE(r.Take().isEmpty());
    r.started = true;
    timers.GeneralTick();
    // The order matters too: the refresh comes first, then the day, then the count.
    EXPECT_EQ(r.Take(), QStringList({"refresh", "day 2026-12-17", "count None"}));
    timers.HeartbeatTick();
    EXPECT_EQ(r.Take(), QStringList({"heartbeat"}));
}

TEST(MainWindowTimers, TheCountPanelSaysNoneForNobody)
{
    const struct
    {
        qint32 count;
        const char* text;
    } cases[] = {{0, "None"}, {1, "1"}, {37, "37"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainWindowTimers::CountText(c.count), QString::fromLatin1(c.text));
}

// The second tick, at 23:59:40, is the same day and within the minute, so only the count is shown.
TEST(MainWindowTimers, MidnightMovesTheMonthViewAndRefreshes)
{
    Recorder r;
    r.now = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 30));
    MainWindowTimers timers = r.Timers();
    timers.GeneralTick();
    r.Take();
    r.now = r.now.addSecs(10);
    timers.GeneralTick();
    EXPECT_EQ(r.Take(), QStringList({"count None"}));
    // Only 35 seconds after the first tick, so this refresh comes from the new date and not from
    // the minute running out.
    r.now = QDateTime(QDate(2026, 12, 18), QTime(0, 0, 5));
    r.loggedIn = 2;
    timers.GeneralTick();
    EXPECT_EQ(r.Take(), QStringList({"refresh", "day 2026-12-18", "count 2"}));
}

TEST(MainWindowTimers, ThePeriodicRefreshComesEachMinuteUnlessDelayed)
{
    Recorder r;
    MainWindowTimers timers = r.Timers();
    timers.GeneralTick();
    r.Take();
    int refreshes = 0;
    // Eighteen steps of ten seconds make 180 seconds, with refreshes due at 60, 120 and 180.
    for (int tick = 1; tick <= 18; ++tick) { // three minutes
        r.now = r.now.addSecs(10);
        timers.GeneralTick();
        refreshes += static_cast<int>(r.Take().count(QStringLiteral("refresh")));
    }
    EXPECT_EQ(refreshes, 3);

    refreshes = 0;
    for (int tick = 1; tick <= 18; ++tick) {
        r.now = r.now.addSecs(10);
        // Delaying before each tick keeps the next refresh a full minute ahead of the clock, so it
        // never falls due.
        timers.DelaySweep();
        timers.GeneralTick();
        refreshes += static_cast<int>(r.Take().count(QStringLiteral("refresh")));
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(timers.NextPeriodicRefresh(), r.now.addSecs(60));
}

TEST(MainWindowTimers, ARepeatedFailureIsReportedOnce)
{
    Recorder r;
    MainWindowTimers timers = r.Timers();
    r.heartbeatFails = true;
    for (int i = 0; i < 5; ++i)
        timers.HeartbeatTick();
    EXPECT_EQ(r.Take(), QStringList({"report Heartbeat: no gallery"}));
    // One successful heartbeat ends the silence, so the same error text is reported again
    // afterwards.
    r.heartbeatFails = false;
    timers.HeartbeatTick();
    r.heartbeatFails = true;
    timers.HeartbeatTick();
    EXPECT_EQ(r.Take(), QStringList({"heartbeat", "report Heartbeat: no gallery"}));
}

// The appointments window's model over a real report grid model on both engines: the lists and
// their label, group rows, the time colours at a fixed clock, the week presets, the commands with
// and without a current appointment, and deleting old appointments.
#include "AppointmentFixture.h"

#include "diary/AppointmentsWindowModel.h"
#include "foundation/DateSerial.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"

namespace {

using Action = AppointmentsWindowModel::Action;

// Records what the window asked of its host; dialogs answer as told.
class RecordingHost : public AppointmentsWindowModel::Host
{
public:
    // Nobody is recorded as 0, so a test can tell "cleared" from "never told" by looking at the
    // last entry.
    void VisitorIsNow(const VisitorData* visitor) override { visitors.push_back(visitor ? visitor->VisitorId : 0); }
    void StaffMemberIsNow(const StaffData* staff) override { hosts.push_back(staff ? staff->StaffId : 0); }
    void DelaySweep() override { ++sweeps; }
    // Returns answer, which stays true in these tests, so each dialog counts as accepted.
    bool Perform(Action action, qint32 id) override
    {
        performed.push_back({action, id});
        return answer;
    }

    std::vector<qint32> visitors;
    std::vector<qint32> hosts;
    std::vector<std::pair<Action, qint32>> performed;
    int sweeps = 0;
    bool answer = true;
};

// Joins the window's model to a real grid and a recording host, without any widget. Tests add
// their rows, call Open(), then drive the model and read the results from the grid, the recorder
// or the table.
class AppointmentsWindowTest : public AppointmentTest
{
protected:
    void Open()
    {
        // Rows have to be stored before this call to be in the first list. The assertion below
        // leaves only Open(), not the test that called it.
        m_window.Load(QStringLiteral("Member of Staff"));
        ASSERT_EQ(m_notifier.Messages().size(), 0u) << Messages().toStdString();
    }
    // The grid's rows' ids, in order.
    std::vector<qint32> RowIds() const
    {
        std::vector<qint32> ids;
        // The container counts its rows from 1, so the loop runs up to and including RowCount().
        for (qint32 index = 1; index <= m_grid.RowCount(); ++index)
            ids.push_back(m_grid.Container().RowByIndex(index)->RowId());
        return ids;
    }
    // The id must be that of a row now in the grid, as the lookup's result is dereferenced
    // directly.
    const ReportRow& RowOf(qint32 id) const
    {
        return *m_grid.Container().RowByIndex(m_grid.Container().FindRowWithId(id));
    }
    void Select(qint32 id)
    {
        // Does both halves of a user's click: the grid's own selection first, then the notice to
        // the model. Setting the index alone is not relied on to tell the model.
        m_grid.Container().SetSelectedIndex(m_grid.Container().FindRowWithId(id));
        m_window.RecordSelected(RowOf(id));
    }

    LobbrixReportModel m_grid;
    RecordingHost m_recorder;
    // Declared last because it is built from the grid and the recorder; members are constructed in
    // the order of their declaration and destroyed in reverse.
    AppointmentsWindowModel m_window{m_grid, m_recorder};
};

TEST_P(AppointmentsWindowTest, OpensWithAllAppointmentsAndGreysGroupRows)
{
    const std::vector<qint32> group = AddGroup({m_visitor, m_brown}, At(10, 0, 2));
    const qint32 single = AddAppointment(m_green, At(9, 0, 2));
    Open();
    EXPECT_EQ(m_window.Label(), QStringLiteral("All Appointments"));
    // The single row was stored last but comes first: the list goes by time, 09:00 before 10:00.
    EXPECT_EQ(RowIds(), (std::vector<qint32>{single, group.at(0), group.at(1)}));
    for (qint32 row : group)
        EXPECT_EQ(RowOf(row).BackColour, AppointmentsWindowModel::GroupRowColour);
    EXPECT_EQ(RowOf(single).BackColour, ReportRow::DefaultBackColour);
    EXPECT_EQ(RowOf(single).CellText(3), QStringLiteral("Green, Bob"));

    // A double-click on any row of the group opens the group editor, on the single one the single
    // editor; the grid is reloaded either way.
    m_window.RecordDoubleClick(RowOf(group.at(1)));
    // The first call passed the group's second row, and that row's own id is what must reach the
    // editor, not the id of the group's first row.
    m_window.RecordDoubleClick(RowOf(single));
    ASSERT_EQ(m_recorder.performed.size(), 2u);
    EXPECT_EQ(m_recorder.performed.at(0), std::make_pair(Action::EditGroupAppointment, group.at(1)));
    EXPECT_EQ(m_recorder.performed.at(1).first, Action::EditSingleAppointment);
    // One delay of the sweep for each of the two double-clicks.
    EXPECT_EQ(m_recorder.sweeps, 2);
}

TEST_P(AppointmentsWindowTest, RowsTakeTheirTimesColourAtAFixedClock)
{
    const QDateTime now(QDate::currentDate(), QTime(9, 0));
    // Set before Open() so that the rows are coloured against 09:00 and not the real time of the
    // run.
    m_grid.SetClock([now] { return DateSerial::FromDateTime(now); });
    struct Case
    {
        const char* when;
        QDateTime time;
        qint32 colour;
    };
    // Against 09:00 the first case is 09:10 and the second an hour past. The table does not fix
    // where between 09:10 and 15:00 one colour gives way to the other.
    const Case cases[] = {
        {"ten minutes ahead", now.addSecs(600), 0x008000},
        {"08:00 this morning", QDateTime(now.date(), QTime(8, 0)), 0xFF00FF},
        {"this afternoon", QDateTime(now.date(), QTime(15, 0)), 0xFF0000},
        {"yesterday", now.addDays(-1), 0x0000FF},
        {"tomorrow", now.addDays(1), ReportRow::DefaultForeColour},
    };
    std::vector<qint32> rows;
    for (const Case& c : cases)
        rows.push_back(AddAppointment(m_visitor, c.time));
    Open();
    // rows and cases run in parallel by index. The grid sorts by time and would put yesterday
    // first, so each row is looked up by id and not by position.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].when);
        EXPECT_EQ(RowOf(rows.at(i)).ForeColour, cases[i].colour);
    }
}

TEST_P(AppointmentsWindowTest, OnAWednesdayTheWeeksRunFromSunday)
{
    // A fixed date is passed to the presets, so the result does not depend on the day of the run.
    // Qt counts Monday as 1, which makes Wednesday 3.
    const QDate wednesday(2026, 12, 16);
    ASSERT_EQ(wednesday.dayOfWeek(), 3);
    // Saturday the 12th and Sunday the 27th lie just outside the two weeks; the others are the
    // first and last days of 13 to 19 and 20 to 26 December. All are stored at midnight, so the
    // 20th also shows that this week stops short of its end.
    const QDate days[] = {{2026, 12, 12}, {2026, 12, 13}, {2026, 12, 19},
                          {2026, 12, 20}, {2026, 12, 26}, {2026, 12, 27}};
    std::vector<qint32> rows;
    for (const QDate& day : days)
        rows.push_back(AddAppointment(m_visitor, QDateTime(day, QTime(0, 0))));
    Open();
    m_window.AppThisWeek(wednesday);
    // Refreshed before the ids are read, so they belong to the preset just chosen.
    m_grid.RefreshReport();
    EXPECT_EQ(m_window.Label(), QStringLiteral("Appointments This Week"));
    EXPECT_EQ(RowIds(), (std::vector<qint32>{rows.at(1), rows.at(2)}));
    m_window.AppNextWeek(wednesday);
    m_grid.RefreshReport();
    EXPECT_EQ(m_window.Label(), QStringLiteral("Appointments Next Week"));
    EXPECT_EQ(RowIds(), (std::vector<qint32>{rows.at(3), rows.at(4)}));
}

TEST_P(AppointmentsWindowTest, TodayAndTomorrowFollowTheServersDate)
{
    // Four rows sit on both sides of the two midnights: 23:59 yesterday, 00:00 and 23:59 today,
    // 00:00 tomorrow. The expectations hold while the test's date and the server's are the same
    // day.
    const qint32 yesterday = AddAppointment(m_visitor, At(23, 59, -1));
    const qint32 early = AddAppointment(m_visitor, At(0, 0));
    const qint32 late = AddAppointment(m_visitor, At(23, 59));
    const qint32 tomorrow = AddAppointment(m_visitor, At(0, 0, 1));
    Open();
    EXPECT_EQ(RowIds(), (std::vector<qint32>{yesterday, early, late, tomorrow}));
    m_window.AppToday();
    m_grid.RefreshReport();
    EXPECT_EQ(m_window.Label(), QStringLiteral("Appointments Today"));
    EXPECT_EQ(RowIds(), (std::vector<qint32>{early, late}));
    m_window.AppTomorrow();
    m_grid.RefreshReport();
    EXPECT_EQ(m_window.Label(), QStringLiteral("Appointments Tomorrow"));
    EXPECT_EQ(RowIds(), (std::vector<qint32>{tomorrow}));
}

TEST_P(AppointmentsWindowTest, CommandsWithoutAnAppointmentDoNothing)
{
    const std::vector<qint32> group = AddGroup({m_visitor, m_brown}, At(10, 0, 1));
    Open();
    m_window.Activate();
    // Sends each number from 0 to 24 while no row is selected, delete included. Every call gets a
    // copy, so the loop's counter stays untouched whatever happens to the argument.
    for (qint32 command = 0; command <= 24; ++command) {
        qint32 routed = command;
        m_window.MenuRequest(routed);
    }
    // Only the two commands that need nobody reach a dialog.
    ASSERT_EQ(m_recorder.performed.size(), 2u);
    EXPECT_EQ(m_recorder.performed.at(0).first, Action::AddVisitor);
    EXPECT_EQ(m_recorder.performed.at(1).first, Action::AddStaff);
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(m_notifier.Messages().empty()) << "no question without an appointment";

    Select(group.at(1));
    EXPECT_EQ(m_window.CurrentVisitor()->VisitorId, m_brown);
    EXPECT_EQ(m_recorder.visitors.back(), m_brown);
    EXPECT_EQ(m_recorder.hosts.back(), m_host);
    // Drops the two entries left by the loop, so the checks below see only what the new commands
    // add.
    m_recorder.performed.clear();
    // The id passed on depends on the command: the visitor's for visitor commands, the host's for
    // staff commands and the selected row's own for editing the appointment.
    const struct
    {
        qint32 command;
        Action action;
        qint32 id;
    } cases[] = {
        {MenuCommand::GrabVisitorImage, Action::TakeVisitorPicture, m_brown},
        {MenuCommand::GrabStaffImage, Action::TakeStaffPicture, m_host},
        {MenuCommand::EditVisitor, Action::EditVisitor, m_brown},
        {MenuCommand::EditStaff, Action::EditStaff, m_host},
        {MenuCommand::EditAppointment, Action::EditGroupAppointment, group.at(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        qint32 routed = c.command;
        m_window.MenuRequest(routed);
        ASSERT_FALSE(m_recorder.performed.empty());
        EXPECT_EQ(m_recorder.performed.back(), std::make_pair(c.action, c.id));
    }

    // No to the question deletes nothing; Yes deletes the whole group.
    for (const bool yes : {false, true}) {
        // No has to come first: it leaves both rows in place for the second turn. Yes then takes
        // the count from 2 to 0 although only one row is selected.
        m_notifier.SetAnswer(yes);
        Select(group.at(0));
        qint32 routed = MenuCommand::DeleteAppointment;
        m_window.MenuRequest(routed);
        EXPECT_EQ(Rows(), yes ? 0 : 2);
    }
    EXPECT_FALSE(m_window.CurrentAppointment()) << "with no row left nobody is current";
    EXPECT_EQ(m_recorder.visitors.back(), 0);
}

TEST_P(AppointmentsWindowTest, ARowDeletedElsewhereIsNotSelected)
{
    const qint32 row = AddAppointment(m_visitor, At(10, 0, 1));
    Open();
    // Taken while the grid still shows the row, as RowOf() could not find it after a reload. The
    // SQL below then deletes it behind the model's back.
    const ReportRow& shown = RowOf(row);
    Connection().ExecuteText(QStringLiteral("DELETE FROM Appointments WHERE Id = ?"), {row});
    m_window.RecordSelected(shown);
    EXPECT_FALSE(m_window.CurrentAppointment());
    // The empty grid shows that the failed selection also reloaded the list.
    EXPECT_EQ(m_grid.RowCount(), 0);
}

TEST_P(AppointmentsWindowTest, DeleteOldRemovesOnlyDaysBeforeTodayOnYes)
{
    // The cut is by day, not by time: yesterday 23:00 goes, while today 00:00 stays although that
    // moment has passed.
    const qint32 old = AddAppointment(m_visitor, At(23, 0, -1));
    const qint32 today = AddAppointment(m_visitor, At(0, 0));
    Open();
    m_notifier.SetAnswer(false);
    m_window.DeleteOldApps();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(m_notifier.Messages().back().text,
              QStringLiteral("Are you sure you want to delete all old appointments?"));
    m_notifier.SetAnswer(true);
    m_window.DeleteOldApps();
    EXPECT_FALSE(Exists(old));
    EXPECT_TRUE(Exists(today));
    // Read without a refresh by the test, so the deletion itself must have brought the grid up to
    // date.
    EXPECT_EQ(RowIds(), std::vector<qint32>{today});
}

// Seven tests on two engines make fourteen runs.
INSTANTIATE_TEST_SUITE_P(Engines, AppointmentsWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace

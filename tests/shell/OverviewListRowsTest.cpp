// The main screen's two lists on both engines: a clicked row stays highlighted only while its
// people are the pair shown and the list still holds it; every other road that shows someone takes
// the highlight off, and the appointment commands then act on no appointment.
#include "MainScreenFixture.h"

#include "shell/MenuCommand.h"
#include "visitors/SwipeControl.h"

#include <functional>

namespace {

class OverviewListRowsTest : public MainScreenTest
{
protected:
    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_visit = SignIn(m_visitor, m_host);
        m_expectedVisitor = AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Initech"));
        m_appointment = AddAppointment(m_expectedVisitor, Today(23, 59));
        m_otherVisitor = AddVisitor(QStringLiteral("Green!Tom"), QStringLiteral("Globex"));
        m_otherHost = AddStaff(QStringLiteral("White!Sue"), QStringLiteral("Accounts"));
        Open();
        m_recorder.answer = false;
    }
    // The appointment Edit Appointment opened its editor on, 0 for an empty one.
    qint32 EditedAppointment()
    {
        m_recorder.singleEdits.clear();
        qint32 edit = MenuCommand::EditAppointment;
        m_screen.MenuRequest(edit);
        return m_recorder.singleEdits.empty() ? -1 : m_recorder.singleEdits.back();
    }
    void Route(qint32 command) { m_screen.MenuRequest(command); }

    qint32 m_visit = 0;
    qint32 m_expectedVisitor = 0;
    qint32 m_appointment = 0;
    qint32 m_otherVisitor = 0;
    qint32 m_otherHost = 0;
};

TEST_P(OverviewListRowsTest, ARowStaysHighlightedOnlyWhileItsPairIsShown)
{
    enum Effect
    {
        Stays,
        Goes,
        OtherListTakesIt
    };
    struct Case
    {
        const char* road;
        std::function<void()> run;
        Effect effect;
    };
    const Case cases[] = {
        {"a refresh", [&] { m_screen.RefreshScreen(); }, Stays},
        {"the window activated again", [&] { m_screen.Activate(); }, Stays},
        {"the shown visitor picked again in a search box", [&] { m_screen.LoadInVisitor(m_screen.ShownVisitorId()); },
         Stays},
        {"another visitor from a search box", [&] { m_screen.LoadInVisitor(m_otherVisitor); }, Goes},
        {"another host from a search box", [&] { m_screen.LoadInStaff(m_otherHost); }, Goes},
        {"a scanned visitor's pass",
         [&] { m_screen.ProcessSwipeRequest(SwipeControl::MakeSwipeCode(SwipeControl::VisitorCode, m_otherVisitor)); },
         Goes},
        {"a scanned staff card",
         [&] { m_screen.ProcessSwipeRequest(SwipeControl::MakeSwipeCode(SwipeControl::StaffCode, m_otherHost)); },
         Goes},
        {"a new visitor",
         [&] {
             m_recorder.newVisitorId = m_otherVisitor;
             Route(MenuCommand::AddVisitor);
         },
         Goes},
        {"Hide Records", [&] { Route(MenuCommand::HideRecords); }, Goes},
        {"a row of the other list", {}, OtherListTakesIt},
    };
    for (const bool fromExpected : {false, true}) {
        LobbrixReportModel& from = fromExpected ? m_expected : m_loggedIn;
        LobbrixReportModel& other = fromExpected ? m_loggedIn : m_expected;
        const qint32 fromRow = fromExpected ? m_appointment : m_visit;
        const qint32 otherRow = fromExpected ? m_visit : m_appointment;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.road) + (fromExpected ? " after a row of today's appointments"
                                                             : " after a row of the people signed in"));
            ClickRow(from, fromRow);
            ASSERT_EQ(HighlightedId(from), fromRow);
            EXPECT_EQ(HighlightedId(other), 0);
            if (c.effect == OtherListTakesIt)
                ClickRow(other, otherRow);
            else
                c.run();
            EXPECT_EQ(HighlightedId(from), c.effect == Stays ? fromRow : 0);
            EXPECT_EQ(HighlightedId(other), c.effect == OtherListTakesIt ? otherRow : 0);
            // Edit Appointment follows the highlighted appointment, and an empty one without it.
            const bool appointmentOnView =
                (fromExpected && c.effect == Stays) || (!fromExpected && c.effect == OtherListTakesIt);
            EXPECT_EQ(m_screen.HasSelectedAppointment(), appointmentOnView);
            EXPECT_EQ(EditedAppointment(), appointmentOnView ? m_appointment : 0);
            m_screen.ClearShownPeople();
            EXPECT_EQ(HighlightedId(m_loggedIn) + HighlightedId(m_expected), 0) << "cleared panels";
        }
    }
}

TEST_P(OverviewListRowsTest, DeleteAppointmentActsOnlyOnTheHighlightedRow)
{
    const qint32 another = AddAppointment(m_otherVisitor, Today(23, 58));
    m_screen.ReloadExpectedList();
    ASSERT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (2)"));

    // The arrow keys move the highlight without showing its row: the appointment shown before is
    // no longer the one highlighted, so Delete asks nothing and deletes nothing.
    ClickRow(m_expected, m_appointment);
    m_expected.KeyUp(m_expected.SelectedIndex() > 1 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(HighlightedId(m_expected), another);
    Route(MenuCommand::DeleteAppointment);
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (2)"));
    EXPECT_EQ(HighlightedId(m_expected), 0);

    // Deleted at another desk: the reload loses the row, and the appointment goes with it.
    ClickRow(m_expected, another);
    LbxBASADO::DeleteAppointmentComplete(another);
    m_screen.ReloadExpectedList();
    EXPECT_EQ(HighlightedId(m_expected), 0);
    EXPECT_FALSE(m_screen.HasSelectedAppointment());
    Route(MenuCommand::DeleteAppointment);
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();

    // The highlighted row is the one deleted.
    ClickRow(m_expected, m_appointment);
    Route(MenuCommand::DeleteAppointment);
    EXPECT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (0)"));
    EXPECT_EQ(HighlightedId(m_expected), 0);
}

TEST_P(OverviewListRowsTest, ARowThatLeavesItsListOnADoubleClickLeavesNoHighlight)
{
    m_recorder.answer = true;
    // Today's appointment double-clicked: the visitor is signed in and leaves the expected list.
    ClickRow(m_expected, m_appointment, true);
    ASSERT_EQ(m_recorder.signIns, std::vector<qint32>{m_expectedVisitor});
    EXPECT_EQ(m_screen.ExpectedTitle(), QStringLiteral("Appointments Today (0)"));
    EXPECT_EQ(HighlightedId(m_expected), 0);
    EXPECT_EQ(HighlightedId(m_loggedIn), 0);
    EXPECT_FALSE(m_screen.HasSelectedAppointment());
    EXPECT_EQ(m_screen.ShownVisitorId(), m_expectedVisitor) << "the signed-in visitor is still shown";

    // A signed-in visitor double-clicked: signed out, the panels cleared and the row gone.
    ClickRow(m_loggedIn, m_visit, true);
    ASSERT_EQ(m_recorder.signOuts.size(), 1u);
    EXPECT_EQ(m_screen.ShownVisitorId(), 0);
    EXPECT_EQ(HighlightedId(m_loggedIn), 0);
    EXPECT_EQ(m_screen.LoggedInTitle(), QStringLiteral("Current Visitors (1)"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewListRowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

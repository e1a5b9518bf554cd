// The group sign-out: who is listed as still in or gone, who a "Log-out" signs out, and when the
// window closes and reports a change.
#include "FrontDeskFixture.h"

#include "database/EventData.h"
#include "visitors/DoLogoutGroupModel.h"
#include "visitors/PEOPLEIN_MODULE.h"

namespace {

// Runs DoLogoutGroupModel against visits stored in the database, with each test repeated on both
// engines. Member signs a visitor in and then puts the visit into the group, so a model opened on
// one member's visit also finds the others. The model splits the group into those here and those
// gone, and DoLogouts signs out the ticked ones and answers whether nobody is left. Changed is a
// separate answer: it tells whether a sign-out was tried, not whether one worked.
constexpr qint32 Group = 7;

class DoLogoutGroupTest : public FrontDeskTest
{
protected:
    // A member signed in with the group's host; its visit.
    EventData Member(qint32 visitorId)
    {
        EventData visit;
        visit.Init(visitorId, m_host);
        EXPECT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
        // The group is set after the sign-in, first in the row and then in the returned copy, so
        // both agree when the visit is handed to Open.
        RunScript(QStringLiteral("UPDATE Visit SET GroupId = %1 WHERE Id = %2\nGO\n").arg(Group).arg(visit.EventId));
        visit.GroupId = Group;
        return visit;
    }
    static QList<qint32> HereIds(const DoLogoutGroupModel& model)
    {
        QList<qint32> ids;
        for (const DoLogoutGroupModel::Member& member : model.Here())
            ids << member.visitorId;
        return ids;
    }
};

TEST_P(DoLogoutGroupTest, TickedMembersLeaveAndTheWindowClosesWhenNobodyIsLeft)
{
    const qint32 brown = AddVisitor(QStringLiteral("Brown!Ann"));
    const qint32 grey = AddVisitor(QStringLiteral("Grey!Al"));
    const qint32 white = AddVisitor(QStringLiteral("White!Bo"));
    EventData first = Member(m_visitor);
    Member(brown);
    Member(grey);
    EventData gone = Member(white);
    ASSERT_TRUE(LbxBASADO::LogoutEvent(gone));
    // A signed-out visit whose sign-out time was lost still counts as gone.
    RunScript(QStringLiteral("UPDATE Visit SET Logout = NULL WHERE Id = %1\nGO\n").arg(gone.EventId));

    DoLogoutGroupModel model;
    model.Open(first);
    EXPECT_EQ(model.Staff().surname, QStringLiteral("Jones"));
    EXPECT_EQ(model.Staff().dept, QStringLiteral("Sales"));
    // Asserted, because SetTicked below picks by position: index 1 has to be brown.
    ASSERT_EQ(HereIds(model), QList<qint32>({m_visitor, brown, grey})) << Messages().toStdString();
    EXPECT_EQ(model.Gone(), QList<qint32>({white}));
    EXPECT_EQ(model.CancelCaption(), QStringLiteral("Cancel"));

    // Nobody else is unticked, so this pass takes m_visitor and grey and answers false, as brown
    // is still here.
    model.SetTicked(1, false);
    EXPECT_FALSE(model.DoLogouts());
    EXPECT_TRUE(model.Changed());
    EXPECT_EQ(model.CancelCaption(), QStringLiteral("Close"));
    EXPECT_EQ(HereIds(model), QList<qint32>({brown}));
    EXPECT_EQ(model.Gone(), QList<qint32>({m_visitor, grey, white}));
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(grey), 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

    // Brown goes in this second pass with no SetTicked call in between: the untick lasted for one
    // pass.
    EXPECT_TRUE(model.DoLogouts());
    EXPECT_TRUE(model.Here().isEmpty());
}

TEST_P(DoLogoutGroupTest, AGroupAllGoneClosesWithoutAChange)
{
    EventData visit = Member(m_visitor);
    ASSERT_TRUE(LbxBASADO::LogoutEvent(visit));
    DoLogoutGroupModel model;
    model.Open(visit);
    EXPECT_TRUE(model.Here().isEmpty());
    EXPECT_TRUE(model.DoLogouts());
    EXPECT_FALSE(model.Changed());
}

// A member whose sign-out failed is named, stays listed and makes no change; so does one signed
// out meanwhile at another desk.
TEST_P(DoLogoutGroupTest, AFailedSignOutIsReportedAndStillCountsAsAChange)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "signed out elsewhere");
        // Both rounds share one database, so the visit of the earlier round is removed first. The
        // failing round has to come last, since the procedure it drops is not put back.
        RunScript(QStringLiteral("DELETE FROM Visit\nGO\n"));
        EventData visit = Member(m_visitor);
        DoLogoutGroupModel model;
        model.Open(visit);
        ASSERT_EQ(model.Here().size(), 1);
        if (failing) {
            Connection().DropProcedure(QStringLiteral("LogoutVisitor"));
        } else {
            // The model was opened before this, so it still lists the visitor as here when
            // DoLogouts runs.
            ASSERT_TRUE(LbxBASADO::LogoutEvent(visit));
        }
        m_notifier.Clear();
        model.DoLogouts();
        EXPECT_TRUE(model.Changed()) << "the sign-out was tried";
        EXPECT_TRUE(Messages().contains(QStringLiteral("Smith, John could not be logged-out.")))
            << Messages().toStdString();
        // After a failure the visitor is still in and stays listed; after a sign-out elsewhere the
        // refreshed list is empty.
        EXPECT_EQ(HereIds(model), failing ? QList<qint32>({m_visitor}) : QList<qint32>());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DoLogoutGroupTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

// The sign-out of one visit: only a confirmed window signs out, and True means the visit is out.
#include "FrontDeskFixture.h"

#include "database/EventData.h"
#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"
#include "visitors/DoLogoutModel.h"
#include "visitors/PEOPLEIN_MODULE.h"

#include <QDateTime>

namespace {

class DoLogoutTest : public FrontDeskTest
{
protected:
    EventData SignedIn()
    {
        EventData visit;
        visit.Init(m_visitor, m_host, DateSerial::FromDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 30))));
        visit.Comments = QStringLiteral("Parking bay 4");
        EXPECT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
        return visit;
    }
};

TEST_P(DoLogoutTest, OnlyAConfirmedWindowSignsOutAndShowsWhenItOpened)
{
    EventData visit = SignedIn();
    DoLogoutModel model;
    const double before = DateSerial::FromDateTime(QDateTime::currentDateTime().addSecs(-1));
    EXPECT_FALSE(model.DoModal(visit, [](DoLogoutModel&) { return false; }));
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), visit.EventId);
    EXPECT_EQ(model.VisitorName, QStringLiteral("Smith, John"));
    EXPECT_EQ(model.StaffMember, QStringLiteral("Jones, Mary"));
    EXPECT_EQ(model.LoginTime, RegionalSettings::FormatDate(visit.Login));
    EXPECT_EQ(model.Comment, QStringLiteral("Parking bay 4"));
    EXPECT_TRUE(model.VImage.IsBlank());

    QString shownLogout;
    EXPECT_TRUE(model.DoModal(visit, [&](DoLogoutModel& shown) {
        shownLogout = shown.LogoutTime;
        return true;
    })) << Messages().toStdString();
    EXPECT_FALSE(visit.IsLoggedIn());
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
    const std::optional<double> shown = RegionalSettings::ParseDate(shownLogout);
    ASSERT_TRUE(shown) << shownLogout.toStdString();
    EXPECT_GE(*shown, before);
}

// A confirmed window answers True when the visit is out, also when another desk had signed it
// out meanwhile (the main screen must refresh then too); a sign-out failing in the database
// answers False.
TEST_P(DoLogoutTest, AConfirmedSignOutAnswersWhetherTheVisitIsOut)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "signed out elsewhere");
        EventData visit = SignedIn();
        if (failing) {
            Connection().DropProcedure(QStringLiteral("LogoutEvent"));
        } else {
            EventData elsewhere;
            ASSERT_TRUE(elsewhere.Load(visit.EventId));
            ASSERT_TRUE(LbxBASADO::LogoutEvent(elsewhere));
        }
        EXPECT_EQ(DoLogoutModel().DoModal(visit, [](DoLogoutModel&) { return true; }), !failing);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DoLogoutTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

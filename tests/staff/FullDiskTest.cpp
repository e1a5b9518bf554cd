// The SQLite desk on a disk that is full: a sign-in, a sign-out and a staff save each fail, say
// so, and leave nothing behind that looks done. (SQLite reports such a failure of a statement
// that returns rows only after its last row.)
#include "StaffFixture.h"

#include "database/EventData.h"
#include "database/FullDisk.h"
#include "staff/EditStaffModel.h"
#include "visitors/DoLoginModel.h"
#include "visitors/DoLogoutModel.h"
#include "visitors/PEOPLEIN_MODULE.h"

namespace {

class FullDiskTest : public StaffTest
{
protected:
    qint64 Count(const char* table)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).ToLong();
    }
};

TEST_P(FullDiskTest, ASignInIsNotTakenAsDone)
{
    EventData visit;
    visit.Init(m_visitor, m_host);
    DoLoginModel model;
    ASSERT_TRUE(model.Open(visit)) << Messages().toStdString();
    model.ProducePrintedPass = false;
    {
        FullDisk full(Connection());
        EXPECT_FALSE(model.Login());
    }
    EXPECT_FALSE(model.Result());
    EXPECT_EQ(visit.EventId, -1);
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the failure is reported";
    EXPECT_EQ(Count("Visit"), 0);

    // Once there is room again, the same window records the visit.
    m_notifier.Clear();
    EXPECT_TRUE(model.Login()) << Messages().toStdString();
    EXPECT_EQ(Count("Visit"), 1);
}

TEST_P(FullDiskTest, ASignOutIsNotTakenAsDone)
{
    EventData visit;
    visit.Init(m_visitor, m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
    m_notifier.Clear();
    DoLogoutModel model;
    {
        FullDisk full(Connection());
        EXPECT_FALSE(model.DoModal(visit, [](DoLogoutModel&) { return true; }));
    }
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the failure is reported";
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), visit.EventId);
}

TEST_P(FullDiskTest, AStaffSaveIsNotTakenAsDone)
{
    const qint64 before = Count("Staff");
    EditStaffModel created;
    created.OpenNew(QStringLiteral("Brown, Ann"));
    {
        FullDisk full(Connection());
        EXPECT_FALSE(created.CloseDialog(true));
    }
    EXPECT_FALSE(created.Saved());
    EXPECT_EQ(created.MemberId(), -1);
    EXPECT_EQ(Count("Staff"), before);
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the failure is reported";

    m_notifier.Clear();
    EditStaffModel changed;
    ASSERT_TRUE(changed.Open(m_host));
    changed.SetText(EditStaffModel::StaffDept, QStringLiteral("Changed"));
    {
        FullDisk full(Connection());
        EXPECT_FALSE(changed.CloseDialog(true));
    }
    EXPECT_FALSE(changed.Saved());
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the failure is reported";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dept FROM Staff WHERE Id = ?"), {m_host}).ToText(),
              QStringLiteral("Sales"));
}

// The failure is SQLite's own: a server keeps its disk to itself.
INSTANTIATE_TEST_SUITE_P(Engines, FullDiskTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace

// The visit operations on both engines: the signed-in test, recording a visit (also again from an
// earlier one), signing out, the names by id and deleting a visitor.
#include "database/DatabaseFixture.h"
#include "database/LocationList.h"
#include "foundation/DateSerial.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/VisitorTypeTable.h"

#include <QDateTime>
#include <functional>

namespace {

class VisitOperationsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        LobbrixState::Program().Reset();
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
        VisitorTypeTable::Program().Read();
        m_operator = AddUser(QStringLiteral("Anna"));
        LobbrixState::Program().OperatorId = static_cast<qint16>(m_operator);
        m_visitor = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"));
        m_host = AddStaff(QStringLiteral("Jones!Mary"));
    }

    void TearDown() override
    {
        LobbrixState::Program().Reset();
        DatabaseTest::TearDown();
    }

    qint32 AddUser(const QString& name)
    {
        Db().RunQueryString(QStringLiteral("CreateUser"), name, 16);
        return Scalar(QStringLiteral("SELECT MAX(Id) FROM Users")).ToLong();
    }

    EventData PreparedVisit()
    {
        EventData visit;
        visit.Init(m_visitor, m_host);
        visit.Comments = QStringLiteral("Parcel");
        return visit;
    }

    qint64 OpenVisits() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit WHERE SiteCodeOut IS NULL")).ToLong(); }

    // No note says that another desk signed the visit out.
    void ExpectNoOtherDeskNote()
    {
        for (const QString& note : Notes())
            EXPECT_FALSE(note.contains(QStringLiteral("was logged-out by"))) << note.toStdString();
    }

    qint32 m_operator = 0;
    qint32 m_visitor = 0;
    qint32 m_host = 0;
};

TEST_P(VisitOperationsTest, SignInRecordsTheVisitAndTheSignedInTestFindsIt)
{
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);

    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
    EXPECT_GT(visit.EventId, 0);
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), visit.EventId);
    // The object is the recorded visit now, as the database holds it.
    EXPECT_EQ(visit.Comments, QStringLiteral("Parcel"));
    EXPECT_EQ(visit.UserIn, m_operator);
    EXPECT_EQ(visit.Visitor.FormattedName(), QStringLiteral("Smith, John"));
    EXPECT_TRUE(visit.IsLoggedIn());
    EXPECT_EQ(LbxBASADO::GetUserNameById(visit.UserIn), QStringLiteral("Anna"));
}

TEST_P(VisitOperationsTest, ASecondLogInPressRecordsNoSecondVisit)
{
    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    const qint32 first = visit.EventId;
    // The sign-in window calls again after an error later in its Log-in (the pass print, say).
    EXPECT_TRUE(LbxBASADO::LoginVisitor(visit));
    EXPECT_EQ(visit.EventId, first);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(), 1);
}

TEST_P(VisitOperationsTest, AFailedSignInIsReportedAsFailed)
{
    EventData first = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(first));

    // Another desk's attempt for the same visitor is refused by the database.
    m_notifier.Clear();
    EventData second = PreparedVisit();
    EXPECT_FALSE(LbxBASADO::LoginVisitor(second));
    EXPECT_EQ(second.EventId, -1);
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the database layer reports the failure";
    EXPECT_EQ(OpenVisits(), 1);

    // A visitor without a record cannot be signed in either.
    EventData nobody;
    nobody.Init(m_visitor + 1000, m_host);
    EXPECT_FALSE(LbxBASADO::LoginVisitor(nobody));
    EXPECT_EQ(nobody.EventId, -1);
}

TEST_P(VisitOperationsTest, SignInAgainFromAnEarlierVisit)
{
    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    ASSERT_TRUE(LbxBASADO::LogoutEvent(visit));
    const qint32 earlier = visit.EventId;

    // A Tuesday at 15:30: without keeping the expiry the new visit ends at Wednesday 00:00.
    const QDateTime tuesday(QDate(2024, 3, 5), QTime(15, 30));
    ASSERT_TRUE(LbxBASADO::LoginVisitorFromPastEvent(visit, false, tuesday)) << Messages().toStdString();
    EXPECT_NE(visit.EventId, earlier);
    EXPECT_DOUBLE_EQ(visit.Expires, DateSerial::FromDate(QDate(2024, 3, 6)));
    EXPECT_TRUE(visit.IsLoggedIn());
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), visit.EventId);

    // While that visit is open a further one is refused, and the visit stays the one it was.
    const qint32 open = visit.EventId;
    EXPECT_FALSE(LbxBASADO::LoginVisitorFromPastEvent(visit, true, tuesday));
    EXPECT_EQ(visit.EventId, open);
    EXPECT_EQ(OpenVisits(), 1);
}

TEST_P(VisitOperationsTest, SignOutEndsTheVisitOnce)
{
    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    EventData otherDesk;
    ASSERT_TRUE(otherDesk.Load(visit.EventId));

    const qint32 deskOperator = AddUser(QStringLiteral("Desk Two"));
    LobbrixState::Program().OperatorId = static_cast<qint16>(deskOperator);
    ASSERT_TRUE(LbxBASADO::LogoutEvent(otherDesk));
    EXPECT_FALSE(otherDesk.IsLoggedIn());
    EXPECT_EQ(otherDesk.UserOut, deskOperator);
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
    EXPECT_TRUE(Notes().isEmpty());

    // This desk still shows the visit open: signing it out tells who did it, and changes nothing.
    LobbrixState::Program().OperatorId = static_cast<qint16>(m_operator);
    const double stored = otherDesk.Logout;
    EXPECT_FALSE(LbxBASADO::LogoutEvent(visit));
    ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
    EXPECT_TRUE(Notes().first().startsWith(QStringLiteral("Smith, John was logged-out by Desk Two at ")))
        << Notes().first().toStdString();
    EXPECT_EQ(visit.UserOut, deskOperator);
    EXPECT_DOUBLE_EQ(visit.Logout, stored);
}

TEST_P(VisitOperationsTest, AFailedSignOutIsReportedAsFailedAndNotAsAnotherDesks)
{
    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    Connection().DropProcedure(QStringLiteral("LogoutEvent"));
    m_notifier.Clear();

    EXPECT_FALSE(LbxBASADO::LogoutEvent(visit));
    EXPECT_TRUE(visit.IsLoggedIn());
    ExpectNoOtherDeskNote();
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), visit.EventId);
}

TEST_P(VisitOperationsTest, AStoredSignOutIsDoneEvenWhenTheReloadAfterItFails)
{
    EventData visit = PreparedVisit();
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    // The procedure commits; the visit cannot be read back after it, as when the server goes away.
    Connection().DropProcedure(QStringLiteral("OpenEvent"));
    m_notifier.Clear();

    EXPECT_TRUE(LbxBASADO::LogoutEvent(visit));
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the database layer reports the failed reload";
    ExpectNoOtherDeskNote();
    EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(m_visitor), 0);
    EXPECT_EQ(OpenVisits(), 0);
    // The object shows this desk's sign-out, so that the desk does not offer it again.
    EXPECT_FALSE(visit.IsLoggedIn());
    EXPECT_EQ(visit.SiteOut->Id, 1);
    EXPECT_EQ(visit.UserOut, m_operator);
    EXPECT_GT(visit.Logout, visit.Login - 1);
}

TEST_P(VisitOperationsTest, AStoredSignInIsDoneEvenWhenTheReloadAfterItFails)
{
    // One visitor signs in afresh, another again from an earlier visit.
    EventData fresh = PreparedVisit();
    EventData again;
    again.Init(AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Acme")), m_host);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(again));
    ASSERT_TRUE(LbxBASADO::LogoutEvent(again));
    const qint32 earlier = again.EventId;
    Connection().DropProcedure(QStringLiteral("OpenEvent"));

    struct Case
    {
        const char* name;
        EventData& visit;
        std::function<bool(EventData&)> signIn;
    };
    const Case cases[] = {
        {"a prepared visit", fresh, LbxBASADO::LoginVisitor},
        {"again from an earlier visit", again,
         [](EventData& visit) { return LbxBASADO::LoginVisitorFromPastEvent(visit, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notifier.Clear();
        EXPECT_TRUE(c.signIn(c.visit));
        EXPECT_FALSE(m_notifier.Messages().empty()) << "the database layer reports the failed reload";
        EXPECT_GT(c.visit.EventId, 0);
        EXPECT_EQ(PEOPLEIN_MODULE::IsVisitorLoggedIn(c.visit.Visitor.VisitorId), c.visit.EventId);
    }
    EXPECT_NE(again.EventId, earlier);
    // A second press of Log-in records no second visit.
    EXPECT_TRUE(LbxBASADO::LoginVisitor(fresh));
    EXPECT_EQ(OpenVisits(), 2);
}

TEST_P(VisitOperationsTest, NamesById)
{
    EXPECT_EQ(LbxBASADO::GetVisitorNameById(m_visitor), QStringLiteral("Smith, John"));
    EXPECT_EQ(LbxBASADO::GetStaffNameById(m_host), QStringLiteral("Jones, Mary"));
    EXPECT_EQ(LbxBASADO::GetVisitorNameById(99999), QStringLiteral("Unknown Visitor 99999"));
    EXPECT_EQ(LbxBASADO::GetStaffNameById(99999), QStringLiteral("Unknown Staff 99999"));
    EXPECT_EQ(LbxBASADO::GetUserNameById(9999), QStringLiteral("<Not Known>"));
    Connection().DropProcedure(QStringLiteral("OpenUser"));
    EXPECT_EQ(LbxBASADO::GetUserNameById(m_operator), QStringLiteral("<Unknown>"));
}

TEST_P(VisitOperationsTest, DeletingAVisitor)
{
    const auto deleted = [this](qint32 id) {
        return !Scalar(QStringLiteral("SELECT Deleted FROM Visitor WHERE Id = ?"), {id}).IsNull();
    };

    // Only a supervisor may delete: anyone else is not even asked.
    EXPECT_FALSE(LbxBASADO::DeleteVisitor(m_visitor));
    EXPECT_TRUE(m_notifier.Messages().empty());
    EXPECT_FALSE(deleted(m_visitor));
    LobbrixState::Program().OperatorIsSupervisor = true;

    // No: nothing changes.
    m_notifier.SetAnswer(false);
    EXPECT_FALSE(LbxBASADO::DeleteVisitor(m_visitor));
    EXPECT_FALSE(deleted(m_visitor));

    // A visitor with appointments is refused with a note.
    m_notifier.SetAnswer(true);
    Connection().ExecuteText(QStringLiteral("INSERT INTO Appointments (VisitorId, StaffId, Starts) VALUES (?, ?, ?)"),
                             {m_visitor, m_host, QDateTime(QDate(2024, 3, 5), QTime(10, 0))});
    m_notifier.Clear();
    EXPECT_FALSE(LbxBASADO::DeleteVisitor(m_visitor));
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_EQ(Notes().first(), QStringLiteral("Smith, John has appointments. You must delete the appointments first"));
    EXPECT_FALSE(deleted(m_visitor));

    // Yes, without appointments: the record is marked, and stays.
    const qint32 other = AddVisitor(QStringLiteral("~Brown!Ann"));
    m_notifier.Clear();
    EXPECT_TRUE(LbxBASADO::DeleteVisitor(other));
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Delete (Brown, Ann)"));
    EXPECT_TRUE(deleted(other));

    // No record: nothing to ask and nothing deleted.
    m_notifier.Clear();
    EXPECT_FALSE(LbxBASADO::DeleteVisitor(99999));
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_P(VisitOperationsTest, LocationsAreReadAndTheFirstIsMadeWhenThereIsNone)
{
    // The set-up read the locations of a new database: "Location 1" was made.
    ASSERT_EQ(LocationList::Program().Count(), 1);
    EXPECT_EQ(LocationList::Program().Items(1)->Id, 1);
    EXPECT_EQ(LocationList::Program().Items(1)->Name, QStringLiteral("Location 1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 1);

    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("North Gate"), 32);
    LbxBASADO::ReadLocations();
    ASSERT_EQ(LocationList::Program().Count(), 2);
    EXPECT_EQ(LocationList::Program().Items(2)->Name, QStringLiteral("North Gate"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitOperationsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

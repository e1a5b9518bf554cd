// The visitor-log purge on both engines: exactly the signed-out visits before the cut-off go,
// and with the visitor option the idle visitors of the chosen types go with their messages.
#include "DatabaseFixture.h"

#include "database/SqlDialect.h"
#include "database/VisitorLogPurge.h"
#include "foundation/DateSerial.h"

namespace {

// Places visits, visitors and messages around one cut-off and checks which of them a purge
// removes. Each test asks VisitorLogPurge::Count first and then runs Purge with the same
// arguments; a count taken afterwards would no longer find the removed rows. The helpers write
// rows by SQL so that logins, edit times and types can be set at will. Times are day serials, so 1
// is a day and 1.0 / 24 an hour.
class VisitorLogPurgeTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base makes the database that AddStaff writes to, so it must run first.
        DatabaseTest::SetUp();
        m_host = AddStaff(QStringLiteral("Host!Harry"));
        m_cutOff = DateSerial::FromDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    }

    static QString At(double serial) { return SqlDialect::DateText(serial); }

    // A visit that began at the serial; signed out an hour later unless it is still open.
    qint32 AddVisit(qint32 visitor, double login, bool open = false)
    {
        // An open visit has no logout, site or user out. The one siteOut value fills both
        // SiteCodeOut and UserOut.
        const QVariant logout = open ? QVariant() : QVariant(At(login + 1.0 / 24));
        const QVariant siteOut = open ? QVariant() : QVariant(1);
        return Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Visit (VisitorId, HostId, Login, Expires, SiteCodeIn, UserIn, "
                                        "Logout, SiteCodeOut, UserOut) VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?) "
                                        "RETURNING Id"),
                         {visitor, m_host, At(login), At(login + 1), logout, siteOut, siteOut})
            ->Field(0)
            .ToLong();
    }

    qint32 AddTypedVisitor(const QString& name, int type, double edited)
    {
        const qint32 id = AddVisitor(name);
        // The photo lets a test see that a visitor who is kept also keeps the image.
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ?, Edited = ?, Image = ? WHERE Id = ?"),
                                 {type, At(edited), QByteArray("photo"), id});
        return id;
    }

    void AddMessage(qint32 visitor)
    {
        Connection().ExecuteText(QStringLiteral("INSERT INTO Messages (VisitorId, Message) VALUES (?, 'Call home')"),
                                 {visitor});
    }

    int CountWhere(const QString& table, const QString& condition, const QList<QVariant>& values = {})
    {
        // Table and condition go into the statement as they are and only the values are bound, so
        // callers pass fixed texts; the condition 1 = 1 counts the whole table.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition, values)
            .ToLong();
    }

    qint32 m_host = 0;
    double m_cutOff = 0;
};

TEST_P(VisitorLogPurgeTest, RemovesExactlyTheSignedOutVisitsBeforeTheCutOff)
{
    const qint32 visitor = AddTypedVisitor(QStringLiteral("Old!Olive"), 1, m_cutOff - 400);
    AddMessage(visitor);
    const double minute = 1.0 / (24 * 60);
    const qint32 longAgo = AddVisit(visitor, m_cutOff - 300);
    // Begins at 23:59 on 29 February and ends at 00:59 on 1 March, after the cut-off, yet it is
    // removed: the login decides, not the logout.
    const qint32 justBefore = AddVisit(visitor, m_cutOff - minute);
    // A login exactly at the cut-off stays, so the limit itself is not included.
    const qint32 atCutOff = AddVisit(visitor, m_cutOff);
    const qint32 after = AddVisit(visitor, m_cutOff + 10);
    const qint32 other = AddVisitor(QStringLiteral("Still!Sam"));
    // Old enough to go by its login, but without a logout it must stay.
    const qint32 stillIn = AddVisit(other, m_cutOff - 5, true);

    // The question before a purge gives exactly what the purge then removes.
    const std::optional<VisitorLogPurgeCounts> asked = VisitorLogPurge::Count(m_cutOff, false, {1});
    const std::optional<VisitorLogPurgeCounts> counts = VisitorLogPurge::Purge(m_cutOff, false, {1});
    // Two empty results would be equal as well, so the next check makes sure there is one.
    EXPECT_EQ(asked, counts);
    ASSERT_TRUE(counts.has_value()) << Messages().toStdString();
    EXPECT_EQ(counts->visits, 2);
    EXPECT_EQ(counts->visitors, 0);
    EXPECT_EQ(counts->messages, 0);
    for (const qint32 gone : {longAgo, justBefore})
        EXPECT_EQ(CountWhere(QStringLiteral("Visit"), QStringLiteral("Id = ?"), {gone}), 0) << gone;
    for (const qint32 kept : {atCutOff, after, stillIn})
        EXPECT_EQ(CountWhere(QStringLiteral("Visit"), QStringLiteral("Id = ?"), {kept}), 1) << kept;
    EXPECT_EQ(CountWhere(QStringLiteral("Visitor"), QStringLiteral("1 = 1")), 2);
    EXPECT_EQ(CountWhere(QStringLiteral("Messages"), QStringLiteral("1 = 1")), 1);
}

TEST_P(VisitorLogPurgeTest, RemovesIdleVisitorsOfTheChosenTypesWithTheirMessagesAndPhotos)
{
    const double old = m_cutOff - 400;
    const qint32 idle = AddTypedVisitor(QStringLiteral("Idle!Ivy"), 1, old);
    AddVisit(idle, m_cutOff - 200);
    AddMessage(idle);
    // A visitor without any visit counts as idle too.
    const qint32 neverVisited = AddTypedVisitor(QStringLiteral("Never!Ned"), 3, old);
    // Type 2 is not chosen: the visitor and the message stay, while the old visit goes, since the
    // types limit visitors and not visits.
    const qint32 otherType = AddTypedVisitor(QStringLiteral("Other!Olga"), 2, old);
    AddVisit(otherType, m_cutOff - 200);
    AddMessage(otherType);
    const qint32 cameBack = AddTypedVisitor(QStringLiteral("Back!Bob"), 1, old);
    AddVisit(cameBack, m_cutOff - 200);
    // This later visit is what keeps the visitor; the one 200 days before the cut-off is still
    // removed.
    AddVisit(cameBack, m_cutOff + 1);
    const qint32 expected = AddTypedVisitor(QStringLiteral("Booked!Bea"), 1, old);
    Connection().ExecuteText(QStringLiteral("INSERT INTO Appointments (VisitorId, StaffId, Starts) VALUES (?, ?, ?)"),
                             {expected, m_host, At(m_cutOff + 30)});
    // Has neither visit nor appointment; the edit two days after the cut-off is enough to keep
    // this visitor, as the coming appointment is for the one before.
    const qint32 recentlyEdited = AddTypedVisitor(QStringLiteral("New!Nina"), 1, m_cutOff + 2);

    // The question before a purge gives exactly what the purge then removes.
    const std::optional<VisitorLogPurgeCounts> asked = VisitorLogPurge::Count(m_cutOff, true, {1, 3});
    const std::optional<VisitorLogPurgeCounts> counts = VisitorLogPurge::Purge(m_cutOff, true, {1, 3});
    EXPECT_EQ(asked, counts);
    ASSERT_TRUE(counts.has_value()) << Messages().toStdString();
    // The three visits are the old ones of idle, otherType and cameBack; the two visitors are idle
    // and neverVisited, and the one message is idle's.
    EXPECT_EQ(counts->visits, 3);
    EXPECT_EQ(counts->visitors, 2);
    EXPECT_EQ(counts->messages, 1);
    for (const qint32 gone : {idle, neverVisited})
        EXPECT_EQ(CountWhere(QStringLiteral("Visitor"), QStringLiteral("Id = ?"), {gone}), 0) << gone;
    for (const qint32 kept : {otherType, cameBack, expected, recentlyEdited})
        EXPECT_EQ(CountWhere(QStringLiteral("Visitor"), QStringLiteral("Id = ? AND Image IS NOT NULL"), {kept}), 1)
            << kept;
    EXPECT_EQ(CountWhere(QStringLiteral("Messages"), QStringLiteral("VisitorId = ?"), {otherType}), 1);
}

TEST_P(VisitorLogPurgeTest, WithoutTheVisitorOptionNoVisitorGoesWhateverTheTypes)
{
    // Idle and of a chosen type, so with the option on this visitor would go; only the false
    // passed below prevents it.
    const qint32 idle = AddTypedVisitor(QStringLiteral("Idle!Ivy"), 1, m_cutOff - 400);
    // The question before a purge gives exactly what the purge then removes.
    const std::optional<VisitorLogPurgeCounts> asked = VisitorLogPurge::Count(m_cutOff, false, {1});
    const std::optional<VisitorLogPurgeCounts> counts = VisitorLogPurge::Purge(m_cutOff, false, {1});
    EXPECT_EQ(asked, counts);
    ASSERT_TRUE(counts.has_value()) << Messages().toStdString();
    EXPECT_EQ(counts->visitors, 0);
    EXPECT_EQ(CountWhere(QStringLiteral("Visitor"), QStringLiteral("Id = ?"), {idle}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorLogPurgeTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

// GetNextRogue reads one person of each kind through its index, and still gives every entry after
// any entry id in the order of the whole list: excluded visitors who are not deleted (entry id
// twice the visitor's) and staff who have left (twice the member's id and one), with the end of
// the list reached after the last. A database of schema version 2 gets the indexes at the start.
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/RecordSet.h"

namespace {

class NextRogueTest : public DatabaseTest
{
protected:
    // The entry after entryId as the whole list orders it; 0 at the end of the list.
    qint32 ExpectedAfter(qint32 entryId)
    {
        const std::shared_ptr<RecordSet> rows = Connection().ExecuteText(
            QStringLiteral("SELECT min(R.Id) FROM (SELECT 2 * Id AS Id FROM Visitor "
                           "WHERE Excluded IS NOT NULL AND Deleted IS NULL "
                           "UNION ALL SELECT 2 * Id + 1 FROM Staff WHERE PersonLeft IS NOT NULL) R WHERE R.Id > ?"),
            {entryId});
        return rows->Field(0).IsNull() ? 0 : rows->Field(0).ToLong();
    }

    bool IndexExists(const QString& name)
    {
        const QString sql = IsPostgres() ? QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = lower(?)")
                                         : QStringLiteral("SELECT count(*) FROM sqlite_master "
                                                          "WHERE type = 'index' AND name = ?");
        return Scalar(sql, {name}).ToLong() == 1;
    }
};

TEST_P(NextRogueTest, EveryEntryFollowsInTheOrderOfTheWholeList)
{
    // Neighbouring ids of both kinds, so that a visitor's and a member's entries lie side by side.
    QList<qint32> visitors;
    QList<qint32> staff;
    for (int i = 0; i < 8; ++i) {
        visitors.append(AddVisitor(QStringLiteral("Visitor!V%1").arg(i)));
        staff.append(AddStaff(QStringLiteral("Staff!S%1").arg(i)));
    }
    for (const int i : {1, 2, 4, 7})
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Excluded = ? WHERE Id = ?"),
                                 {QStringLiteral("2024-05-01 10:00:00.000"), visitors.at(i)});
    // Excluded and deleted: not in the list.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Deleted = Excluded WHERE Id = ?"), {visitors.at(4)});
    for (const int i : {0, 2, 3, 7})
        Connection().ExecuteText(QStringLiteral("UPDATE Staff SET PersonLeft = ? WHERE Id = ?"),
                                 {QStringLiteral("2024-05-02 10:00:00.000"), staff.at(i)});

    const qint32 last = 2 * std::max(visitors.last(), staff.last()) + 3;
    for (qint32 after = 0; after <= last; ++after) {
        SCOPED_TRACE(after);
        const std::shared_ptr<RecordSet> next = Db().CreateQueryLong(QStringLiteral("GetNextRogue"), after);
        ASSERT_TRUE(next);
        const qint32 expected = ExpectedAfter(after);
        if (expected == 0) {
            EXPECT_TRUE(next->AtEnd());
            continue;
        }
        ASSERT_FALSE(next->AtEnd());
        EXPECT_EQ(next->Field(QStringLiteral("Id")).ToLong(), expected);
        const bool visitor = expected % 2 == 0;
        EXPECT_EQ(next->Field(QStringLiteral("IsVisitor")).ToBoolean(), visitor);
        EXPECT_EQ(next->Field(QStringLiteral("PersonId")).ToLong(), visitor ? expected / 2 : (expected - 1) / 2);
    }
}

TEST_P(NextRogueTest, AVersionTwoDatabaseGetsTheIndexesAtTheStart)
{
    RunScript(QStringLiteral("DROP INDEX Visitor_Rogues\nGO\nDROP INDEX Staff_Rogues\nGO\n"
                             "CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 2 AS Version\nGO"));
    ASSERT_FALSE(IndexExists(QStringLiteral("Visitor_Rogues")));
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Database Created")}) << Messages().toStdString();
    EXPECT_TRUE(IndexExists(QStringLiteral("Visitor_Rogues")));
    EXPECT_TRUE(IndexExists(QStringLiteral("Staff_Rogues")));
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("lbx_SchemaVersion"))->Field(0).ToLong(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, NextRogueTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

// A database made before the staff search and the staff window's lists gets them at the next
// start, with the lists filled once.
#include "StaffFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"

namespace {

// Turns the fixture's database into an older one by dropping procedures, a table and an index,
// then runs DatabaseVersioning twice. The first run must restore them, the second must change
// nothing.
class StaffUpgradeTest : public StaffTest
{
};

TEST_P(StaffUpgradeTest, AnOlderDatabaseGetsTheSearchAndTheLists)
{
    const QStringList procedures{QStringLiteral("FindStaff"), QStringLiteral("StaffnotGone"),
                                 QStringLiteral("OpenBasicReportsAll"), QStringLiteral("StaffWindow"),
                                 QStringLiteral("StaffListCurrent")};
    for (const QString& name : procedures)
        Connection().DropProcedure(name);
    RunScript(QStringLiteral("DROP TABLE BasicReports\nGO\nDROP INDEX Staff_NameOrder\nGO"));

    // DatabaseVersioning is given only the connection, so the script folder has to be set before
    // it runs.
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    for (const QString& name : procedures)
        EXPECT_TRUE(Connection().ProcedureExists(name)) << name.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BasicReports")).ToLong(), 5);
    // Running FindStaff shows that the restored procedure works, not just that it exists. "jon"
    // finds the fixture's own member, Jones.
    DBQuery search = Db().CreateQuery(QStringLiteral("FindStaff"));
    search.AddStringParameter(QStringLiteral("@Surname"), QStringLiteral("jon"), 50);
    search.AddStringParameter(QStringLiteral("@Forename"), QString(), 50);
    const std::shared_ptr<RecordSet> found = search.OpenQuery();
    ASSERT_TRUE(found && !found->AtEnd()) << Messages().toStdString();

    // Once current, a start changes nothing.
    m_notifier.Clear();
    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    // Still 5 rows after the second run: filling the lists again would have raised the count.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BasicReports")).ToLong(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffUpgradeTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

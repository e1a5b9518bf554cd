// A database made before the pass-print log, the sign-in's visitor procedure and the message
// procedures joined the schema gets them at the next start: the columns from the schema check,
// the table and procedures from the upgrade script.
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"

namespace {

class LaterObjectsUpgradeTest : public DatabaseTest
{
};

TEST_P(LaterObjectsUpgradeTest, AnOlderDatabaseGetsTheLaterObjects)
{
    const QStringList procedures{QStringLiteral("LogPassPrint"),     QStringLiteral("SaveVisitor"),
                                 QStringLiteral("CreateMessage"),    QStringLiteral("OpenMessage"),
                                 QStringLiteral("SaveMessage"),      QStringLiteral("AcknowledgeMessage"),
                                 QStringLiteral("ReportWindowRange"),
                                 QStringLiteral("CreateVisitor"),     QStringLiteral("LoginVisitorFromAppointmentGroup")};
    // The database as the first creation script made it.
    for (const QString& name : procedures)
        Connection().DropProcedure(name);
    RunScript(QStringLiteral("DROP TABLE PassPrints\nGO\nALTER TABLE Messages DROP COLUMN UserId\nGO\n"
                             "ALTER TABLE Messages DROP COLUMN AckUserId\nGO"));
    ASSERT_FALSE(Connection().TableExists(QStringLiteral("PassPrints")));

    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Database Created")}) << Messages().toStdString();
    EXPECT_TRUE(Connection().TableExists(QStringLiteral("PassPrints")));
    for (const char* column : {"UserId", "AckUserId"})
        EXPECT_TRUE(Connection().ColumnExists(QStringLiteral("Messages"), QString::fromLatin1(column))) << column;
    for (const QString& name : procedures)
        EXPECT_TRUE(Connection().ProcedureExists(name)) << name.toStdString();

    // Once current, a start changes nothing.
    m_notifier.Clear();
    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, LaterObjectsUpgradeTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace

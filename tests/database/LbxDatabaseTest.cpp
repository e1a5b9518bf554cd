// The program-wide database object: one connection at a time, the schema check on each, the
// connection failure raised to the caller, and a link to the server that breaks and is remade.
#include "DatabaseFixture.h"

#include "database/DatabaseErrors.h"
#include "database/DatabaseHost.h"
#include "foundation/LbxError.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

class LbxDatabaseTest : public DatabaseTest
{
protected:
    // The connections this process has open to the test's database.
    int OpenConnections()
    {
        if (!IsPostgres()) {
            int count = 0;
            for (const QString& name : QSqlDatabase::connectionNames())
                count += QSqlDatabase::database(name, false).isOpen() ? 1 : 0;
            return count;
        }
        QString problem;
        DatabaseConnection admin(ScratchDatabase::PostgresAdminConnectionString(&problem));
        return admin
            .ExecuteText(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"),
                         {m_database->PostgresDatabaseName()})
            ->Field(0)
            .ToLong();
    }
};

TEST_P(LbxDatabaseTest, RemakingTheConnectionKeepsOneAndChecksTheSchemaEachTime)
{
    // A database without the version procedure runs the upgrade script on every connection.
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("UpdateDatabase.sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("INSERT INTO Locations (Name) VALUES ('checked')\nGO\n");
    script.close();
    DatabaseHost::SetProgramFolder(folder.path());
    Connection().DropProcedure(QStringLiteral("lbx_SchemaVersion"));

    const DatabaseConnection* first = Db().dbConn().get();
    Db().RemakeConnection();
    Db().RemakeConnection();
    EXPECT_NE(Db().dbConn().get(), first);
    EXPECT_EQ(OpenConnections(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations WHERE Name = 'checked'")).ToLong(), 2);
}

TEST_P(LbxDatabaseTest, AConnectionThatCannotBeOpenedIsRaisedToTheCaller)
{
    const QString bad = IsPostgres() ? QStringLiteral("Driver=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;"
                                                      "User Id=nobody;Password=\"topsecret\";")
                                     : QStringLiteral("Driver=SQLite;Database=/nonexistent/folder/lobrx.db");
    try {
        Db().Init(bad);
        FAIL() << "Init did not raise";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), DatabaseErrors::ConnectFailed);
        EXPECT_FALSE(error.Description().contains(QStringLiteral("topsecret")));
    }
    EXPECT_FALSE(Db().dbConn());
    // Without a connection the queries fail through the logger and return nothing.
    EXPECT_FALSE(Db().CreateQueryNoArgs(QStringLiteral("GetLocations")));
    EXPECT_EQ(Notes().size(), 1);
}

TEST_P(LbxDatabaseTest, ALostLinkIsRemadeOnTheNextCall)
{
    const qint32 visitor = AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"));
    ASSERT_TRUE(Db().OpenVisitorRecord(visitor));
    // The server ends this connection's session, as a server restart does (an SQLite file has
    // no link to lose: there the calls simply go on).
    qint32 backend = 0;
    if (IsPostgres()) {
        backend = Scalar(QStringLiteral("SELECT pg_backend_pid()")).ToLong();
        QString problem;
        DatabaseConnection admin(ScratchDatabase::PostgresAdminConnectionString(&problem));
        admin.ExecuteText(QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});
    }

    // The next calls find the link broken before they run, remake it and succeed.
    for (int i = 0; i < 2; ++i) {
        const std::shared_ptr<RecordSet> row = Db().OpenVisitorRecord(visitor);
        ASSERT_TRUE(row && !row->AtEnd()) << Messages().toStdString();
        EXPECT_EQ(row->Field(QStringLiteral("Company")).ToText(), QStringLiteral("Acme"));
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    if (IsPostgres()) {
        EXPECT_NE(Scalar(QStringLiteral("SELECT pg_backend_pid()")).ToLong(), backend);
    }
    // A sign-in after the loss is whole.
    DBQuery login = Db().CreateQuery(QStringLiteral("CreateLocation"));
    login.AddStringParameter(QStringLiteral("@Name"), QStringLiteral("After"), 32);
    login.ExecuteQuery();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations WHERE Name = 'After'")).ToLong(), 1);
}

// Searches are planned for each call's own texts; the connection asks for that when it opens, so
// that no call spends a round trip on it.
TEST_P(LbxDatabaseTest, APostgreSqlConnectionPlansEveryCallForItsOwnValues)
{
    if (!IsPostgres())
        GTEST_SKIP() << "a setting of the PostgreSQL planner";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT current_setting('plan_cache_mode')")).ToText(),
              QStringLiteral("force_custom_plan"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).ToText(), QStringLiteral("30s"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LbxDatabaseTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

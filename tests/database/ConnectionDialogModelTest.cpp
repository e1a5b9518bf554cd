// The connection window's model against the PostgreSQL server of the tests: a test that
// connects and lists the databases, the retry that lists them when the database is missing, and
// a database created on the server under a name that needs quoting, then refused as holding data.
#include "DatabaseFixture.h"

#include "database/ConnectionDialogModel.h"
#include "database/DatabaseHost.h"

#include <QUuid>

namespace {

// Runs ConnectionDialogModel against a real PostgreSQL server. SetUp takes an administrator's
// connection string, splits it into the model's entry fields and so leaves the model as if a user
// had filled in the window. Each test then calls Test or CreateDatabase and reads the outcome from
// the notes kept by m_notifier and from the list in Databases. A name placed in m_created is
// dropped from the server by TearDown, so a test sets it before it creates anything.
class ConnectionDialogModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DatabaseHost::SetProgramFolder(QString());
        QString problem;
        const QString admin = ScratchDatabase::PostgresAdminConnectionString(&problem);
        // Without a server the fatal failure ends SetUp and the test body is not run; TearDown
        // still is, and does nothing because m_created is empty.
        ASSERT_FALSE(admin.isEmpty()) << problem.toStdString();
        m_server.SetConnectionString(admin);
        m_model.entries.engine = ConnectionDialogModel::Engine::Server;
        m_model.entries.server = m_server.SourceName;
        m_model.entries.port = m_server.GetExtraParam(QStringLiteral("Port"), QString());
        m_model.entries.useAccount = true;
        m_model.entries.username = m_server.Username;
        m_model.entries.database = m_server.GetExtraParam(QStringLiteral("Database"), QString());
    }

    void TearDown() override
    {
        if (!m_created.isEmpty()) {
            DatabaseConnection admin(m_server.ConnectionString());
            // Inside a quoted SQL identifier a double quote is written twice, so Lbx "t" becomes
            // "Lbx ""t"" ..." here.
            QString quoted = m_created;
            quoted.replace(u'"', QStringLiteral("\"\""));
            // FORCE ends sessions still open on the database, which would otherwise make
            // PostgreSQL refuse the drop. IF EXISTS covers a test that failed before the database
            // was made.
            admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS \"") + quoted +
                              QStringLiteral("\" WITH (FORCE)"));
        }
    }

    QString Shown() const { return m_notifier.Shown(); }

    RecordingNotifier m_notifier;
    // Declared after m_notifier because members are destroyed in reverse order: this one goes
    // first, while the recorder it refers to still exists.
    ScopedNotifier m_useNotifier{m_notifier};
    ConnectionInfo m_server;
    ConnectionDialogModel m_model;
    QString m_created;
};

TEST_F(ConnectionDialogModelTest, TestConnectsToTheServerAndListsItsDatabases)
{
    const QString database = m_model.entries.database;
    EXPECT_TRUE(m_model.Test()) << Shown().toStdString();
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Test"));
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Test successful."));
    EXPECT_TRUE(m_model.Databases().contains(database));
}

TEST_F(ConnectionDialogModelTest, MissingDatabaseStillListsTheServersDatabases)
{
    const QString existing = m_model.entries.database;
    m_model.entries.database = QStringLiteral("no_such_database");
    // The result is False although the server answered, yet the list is filled all the same.
    EXPECT_FALSE(m_model.Test());
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Shown().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Note"));
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(
        QStringLiteral("Could not open the database no_such_database but the server responded")));
    EXPECT_TRUE(m_model.Databases().contains(existing));
}

TEST_F(ConnectionDialogModelTest, CreatesADatabaseOnTheServerAndRefusesToFillItTwice)
{
    m_model.SetMayAdminister(true);
    // Blanks and quotes make the name need quoting, and eight random hex digits keep runs on one
    // server apart.
    m_created = QStringLiteral("Lbx \"t\" ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    ASSERT_TRUE(m_model.CreateDatabase(m_created, false)) << Shown().toStdString();
    EXPECT_EQ(m_model.entries.database, m_created);
    {
        // The inner block closes this connection before the second CreateDatabase. Finding Staff
        // shows that the first call also created the tables.
        DatabaseConnection created(m_model.Details(true).ConnectionString());
        EXPECT_TRUE(created.TableExists(QStringLiteral("Staff")));
    }

    m_notifier.Clear();
    EXPECT_FALSE(m_model.CreateDatabase(m_created, false));
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Shown().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("This database already contains data"));
}

} // namespace

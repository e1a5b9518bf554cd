// The administration tool's connection dialog model: its default, OK storing the connection
// untested under the tool's own key, the password kept in the password file only, and creating
// an empty database with the dialog's four messages.
#include "DatabaseFixture.h"
#include "SettingsFolders.h"

#include "database/SqlDialect.h"
#include "dbadmin/DatabaseViewModel.h"
#include "dbadmin/TabulonConnectionModel.h"
#include "foundation/Registry.h"

#include <QFile>
#include <QUuid>

namespace {

// Fixture shared by the tests below. A recording notifier stands in for message boxes and gives
// the answer a test sets beforehand. m_server is filled only by EnterTestServer, and both
// ServerDatabases and TearDown connect through it, so a test that lists or drops databases must
// call EnterTestServer first.
class TabulonConnectionModelTest : public testing::Test
{
protected:
    void SetUp() override { Notifier::SetCurrent(&m_notifier); }
    // Connects once per listed name and not at all for an empty list, so tests that never fill
    // m_server need no server. The notifier is detached at the end because it is a member and is
    // destroyed with the fixture.
    void TearDown() override
    {
        for (const QString& name : std::as_const(m_created)) {
            DatabaseConnection admin(m_server.ConnectionString());
            // IF EXISTS lets a test list a name before creating it, and FORCE ends sessions still
            // open on the database, which would otherwise block the drop.
            admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS ") + SqlDialect::QuoteIdentifier(name) +
                              QStringLiteral(" WITH (FORCE)"));
        }
        Notifier::SetCurrent(nullptr);
    }

    // The entries of the PostgreSQL test server, logged onto with its account.
    void EnterTestServer(TabulonConnectionModel& model)
    {
        QString problem;
        const QString admin = ScratchDatabase::PostgresAdminConnectionString(&problem);
        ASSERT_FALSE(admin.isEmpty()) << problem.toStdString();
        // Must come before the entries are filled, since they are read back from the parsed
        // connection. The password is not copied into the entries.
        m_server.SetConnectionString(admin);
        ConnectionDialogModel::Entries& entries = model.Dialog().entries;
        entries.engine = ConnectionDialogModel::Engine::Server;
        entries.server = m_server.SourceName;
        entries.port = m_server.GetExtraParam(QStringLiteral("Port"), QString());
        entries.useAccount = true;
        entries.username = m_server.Username;
        entries.database = m_server.GetExtraParam(QStringLiteral("Database"), QString());
    }

    // Asks the server itself over a fresh connection, so the checks don't rely on what the model
    // reports. Names come back exactly as stored, and QStringList::contains is case-sensitive:
    // with deskdb on the server, DESKDB is not found.
    QStringList ServerDatabases()
    {
        QStringList names;
        DatabaseConnection admin(m_server.ConnectionString());
        for (auto rows = admin.ExecuteText(QStringLiteral("SELECT datname FROM pg_database")); !rows->AtEnd();
             rows->MoveNext())
            names.append(rows->Field(0).ToText());
        return names;
    }

    QString Shown() const { return m_notifier.Shown(); }

    SettingsFolders m_folders;
    RecordingNotifier m_notifier;
    ConnectionInfo m_server;
    // Databases for TearDown to drop. Names are added before the creation is tried, so a test that
    // fails halfway still cleans up.
    QStringList m_created;
};

TEST_F(TabulonConnectionModelTest, FirstStartShowsThisPCsServerAccountAndLobrx)
{
    TabulonConnectionModel model;
    model.Load();
    const ConnectionDialogModel::Entries& entries = model.Dialog().entries;
    EXPECT_EQ(entries.engine, ConnectionDialogModel::Engine::Server);
    EXPECT_EQ(entries.server, QStringLiteral("localhost"));
    EXPECT_FALSE(entries.useAccount);
    EXPECT_TRUE(entries.username.isEmpty());
    EXPECT_EQ(entries.database, QStringLiteral("lobrx"));
}

TEST_F(TabulonConnectionModelTest, OkStoresAnUnreachableServerAndOpeningItIsReported)
{
    TabulonConnectionModel model;
    model.Load();
    model.Dialog().entries.server = QStringLiteral("127.0.0.1");
    // Nothing is expected to listen on port 1 of the loopback address, so Accept can only succeed
    // here by storing the entries without needing a connection.
    model.Dialog().entries.port = QStringLiteral("1");
    ASSERT_TRUE(model.Accept()) << Shown().toStdString();
    EXPECT_TRUE(model.Dialog().Stored().contains(QStringLiteral("Port=1;"))) << model.Dialog().Stored().toStdString();
    EXPECT_TRUE(ConnectionDialogModel::StoredConnectionString().isEmpty()) << "Lobbrix's own setting is untouched";

    DatabaseViewModel view;
    EXPECT_FALSE(view.DoView(model.ConnectionString()));
    // The notifier was not cleared after Accept, so a count of one also shows that Accept itself
    // reported nothing. ASSERT stops the test before front() would read an empty list.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Note"));
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(QStringLiteral("Error: ")));
}

TEST_F(TabulonConnectionModelTest, ATypedPasswordIsKeptOnlyInThePasswordFileAndTheNextStartConnects)
{
    TabulonConnectionModel model;
    EnterTestServer(model);
    // The semicolon and quotes can act as syntax in a connection string. The checks below look
    // only for the leading s3cret, so they hold however the rest is written.
    model.Dialog().entries.password = QStringLiteral("s3cret;'\"");
    ASSERT_TRUE(model.Accept()) << Shown().toStdString();
    EXPECT_FALSE(model.Dialog().Stored().contains(QStringLiteral("s3cret")));
    QFile passwords(ConnectionInfo::DefaultPasswordFile());
    ASSERT_TRUE(passwords.open(QIODevice::ReadOnly));
    const QByteArray kept = passwords.readAll();
    // A line of PostgreSQL's password file reads host:port:database:user:password. The asterisk in
    // the database field matches any database, so for a user tester the text sought is
    // ":*:tester:s3cret".
    EXPECT_TRUE(kept.contains(":*:" + m_server.Username.toUtf8() + ":s3cret")) << kept.toStdString();
    // On Unix, libpq ignores a password file that group or others can access.
    EXPECT_FALSE(passwords.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));

    // A second model stands for a restart: it sees only what Accept stored, not the first model's
    // entries.
    TabulonConnectionModel nextStart;
    nextStart.Load();
    EXPECT_TRUE(nextStart.Dialog().entries.password.isEmpty());
    EXPECT_TRUE(nextStart.Dialog().PasswordKept()) << "the dialog can say so without showing it";
    // The kept password serves every database of the server and user.
    nextStart.Dialog().entries.database = QStringLiteral("postgres");
    // PasswordKept follows the entries as they are now, not as loaded: changing the database keeps
    // the match, while changing the user loses it.
    EXPECT_TRUE(nextStart.Dialog().PasswordKept());
    nextStart.Dialog().entries.username = QStringLiteral("someone_else");
    EXPECT_FALSE(nextStart.Dialog().PasswordKept());
    // Put back so that the connection opened below uses the user the password was kept for. It
    // goes to the postgres database set above, not to the stored one.
    nextStart.Dialog().entries.username = m_server.Username;
    EXPECT_EQ(nextStart.Dialog().entries.username, m_server.Username);
    DatabaseViewModel view;
    EXPECT_TRUE(view.DoView(nextStart.ConnectionString())) << Shown().toStdString();
}

TEST_F(TabulonConnectionModelTest, CreateRefusesAShortNameAndAServerItCannotReach)
{
    TabulonConnectionModel model;
    model.Load();
    EXPECT_FALSE(model.CreateNewDatabase(QStringLiteral("x")));
    model.Dialog().entries.server = QStringLiteral("127.0.0.1");
    model.Dialog().entries.port = QStringLiteral("1");
    // Two characters pass the length check that stopped "x", so this call gets as far as the
    // unreachable server.
    EXPECT_FALSE(model.CreateNewDatabase(QStringLiteral("xy")));
    // Load had put lobrx here. A creation that cannot reach the server leaves the entry emptied.
    EXPECT_TRUE(model.Dialog().entries.database.isEmpty());
    EXPECT_EQ(Shown().toStdString(),
              "Note: You need a valid database name!\n"
              "Tabulon: Please test the connection before attempting to Create a new database!!!");
    // The note has the information icon; the program's own message is a plain box.
    ASSERT_EQ(m_notifier.Messages().size(), 2u);
    EXPECT_EQ(m_notifier.Messages().at(0).kind, Notifier::Kind::Info);
    EXPECT_EQ(m_notifier.Messages().at(1).kind, Notifier::Kind::Plain);
}

TEST_F(TabulonConnectionModelTest, CreateRefusesAnExistingNameInOtherLetterCase)
{
    TabulonConnectionModel model;
    EnterTestServer(model);
    // A stored name such as postgres is asked for as POSTGRES.
    const QString existing = model.Dialog().entries.database.toUpper();
    EXPECT_FALSE(model.CreateNewDatabase(existing));
    EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("This database already exists!!! Create Failed"));
    EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::Plain);
    // The entry held the original spelling before the call, so the refusal has written the
    // requested name into it.
    EXPECT_EQ(model.Dialog().entries.database, existing);
}

// As the dialog calls it: with the name in the database entry, which the creation empties to
// reach the server's own database.
TEST_F(TabulonConnectionModelTest, CreateMakesTheTypedDatabaseAndRefusesAnExistingOneInAnyCase)
{
    TabulonConnectionModel model;
    EnterTestServer(model);
    m_created = {QStringLiteral("deskdb"), QStringLiteral("newdb1")};
    // The names are fixed, so leftovers of an interrupted run are dropped first. This needs
    // m_server filled, and it detaches the notifier, which is why the next line sets it again. The
    // list stays, so the regular teardown drops both again.
    TearDown();
    Notifier::SetCurrent(&m_notifier);
    {
        DatabaseConnection admin(m_server.ConnectionString());
        admin.ExecuteText(QStringLiteral("CREATE DATABASE deskdb"));
    }
    ConnectionDialogModel::Entries& entries = model.Dialog().entries;
    entries.database = QStringLiteral("DESKDB");
    // The argument is the same entry that the creation empties, so the name has to outlast that:
    // it is expected back in the entry after a refusal and after a success.
    EXPECT_FALSE(model.CreateNewDatabase(entries.database));
    EXPECT_EQ(Shown(), QStringLiteral("Tabulon: This database already exists!!! Create Failed"));
    EXPECT_EQ(entries.database, QStringLiteral("DESKDB"));
    EXPECT_FALSE(ServerDatabases().contains(QStringLiteral("DESKDB")));

    // Without this, front() below would still be the refusal and not the question.
    m_notifier.Clear();
    m_notifier.SetAnswer(true);
    entries.database = QStringLiteral("newdb1");
    EXPECT_TRUE(model.CreateNewDatabase(entries.database)) << Shown().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("Are you sure you wish to create a database called [newdb1]?"));
    EXPECT_TRUE(ServerDatabases().contains(QStringLiteral("newdb1")));
    EXPECT_EQ(entries.database, QStringLiteral("newdb1"));
}

TEST_F(TabulonConnectionModelTest, CreateAnsweredNoMakesNothing)
{
    TabulonConnectionModel model;
    EnterTestServer(model);
    // Id128 gives 32 hex digits without braces or dashes. With the 7-character prefix that makes
    // 39 bytes, under PostgreSQL's 63-byte limit for names, so the name is not cut short.
    const QString name = QStringLiteral("tab_no_") + QUuid::createUuid().toString(QUuid::Id128);
    m_notifier.SetAnswer(false);
    EXPECT_FALSE(model.CreateNewDatabase(name));
    EXPECT_EQ(m_notifier.Messages().back().text,
              QStringLiteral("Are you sure you wish to create a database called [") + name + QStringLiteral("]?"));
    // Answering no leaves the entry empty, unlike the refusal of an existing name, which leaves
    // the name there.
    EXPECT_TRUE(model.Dialog().entries.database.isEmpty());
    EXPECT_FALSE(ServerDatabases().contains(name));
}

TEST_F(TabulonConnectionModelTest, CreateMakesNamesThatNeedQuotingExactly)
{
    TabulonConnectionModel model;
    EnterTestServer(model);
    const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(8);
    // Each name breaks a different shortcut. A double quote must be doubled inside a quoted
    // identifier, so Tab"q becomes "Tab""q"; the capital T would be folded to lower case if
    // unquoted; a semicolon would end the statement; and a closing bracket would end bracket
    // quoting.
    for (const QString& name :
         {QStringLiteral("Tab\"q") + suffix, QStringLiteral("tab;q") + suffix, QStringLiteral("tab]q") + suffix}) {
        m_created.append(name);
        m_notifier.SetAnswer(true);
        EXPECT_TRUE(model.CreateNewDatabase(name)) << Shown().toStdString();
        EXPECT_EQ(model.Dialog().entries.database, name);
        EXPECT_TRUE(ServerDatabases().contains(name)) << name.toStdString();
    }
}

TEST_F(TabulonConnectionModelTest, CreateMakesAnEmptyDatabaseFile)
{
    TabulonConnectionModel model;
    // With the embedded engine the name is a file path. No server is entered, and m_created stays
    // empty, so TearDown does not connect.
    model.Dialog().entries.engine = ConnectionDialogModel::Engine::Embedded;
    const QString path = m_folders.Path(QStringLiteral("new.db"));
    m_notifier.SetAnswer(true);
    EXPECT_TRUE(model.CreateNewDatabase(path)) << Shown().toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(model.Dialog().entries.databaseFile, path);
    // The same call now meets the file that the first one made, and the refusal has the same
    // wording as for a server database.
    EXPECT_FALSE(model.CreateNewDatabase(path));
    EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("This database already exists!!! Create Failed"));
}

} // namespace

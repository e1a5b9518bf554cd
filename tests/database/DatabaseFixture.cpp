/*
 * Gives each parameterised test a database of its own and connects the program-wide Db() to it.
 * ScratchDatabase yields a connection string, and on PostgreSQL also creates and drops the server
 * database; it reports trouble as text in Problem(), which SetUp asserts on. SetUp fills the
 * database over a short-lived connection before Db() opens it. The helpers that run SQL use the
 * program-wide connection, so they work only between Db().Init and TearDown.
 */
#include "DatabaseFixture.h"

#include "database/ActivityTrail.h"
#include "database/ConnectionInfo.h"
#include "database/DatabaseHost.h"
#include "database/LocationList.h"
#include "database/ScriptRunner.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Runs one administrative statement on the PostgreSQL test server; the error text or empty.
QString RunOnServer(const QString& sql)
{
    QString problem;
    const QString admin = ScratchDatabase::PostgresAdminConnectionString(&problem);
    // An empty string is the failure signal here; the callee has then put the reason in problem.
    if (admin.isEmpty())
        return problem;
    try {
        // This session is on the server's own database, because PostgreSQL cannot drop the
        // database that the session is connected to.
        DatabaseConnection connection(admin);
        connection.ExecuteText(sql);
    } catch (const LbxError& error) {
        // The error becomes a return value because ~ScratchDatabase calls this too, and an
        // exception leaving a destructor ends the program.
        return error.Description();
    }
    return QString();
}

} // namespace

// Becomes the suffix of the test name, as in "AVersionBelowTwoRunsTheUpgrade/SQLite". GoogleTest
// accepts only letters, digits and underscores here.
std::string EngineName(const testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

QString ScratchDatabase::PostgresAdminConnectionString(QString* problem)
{
    const QString host = qEnvironmentVariable("LBX_TEST_PG_HOST");
    const QString port = qEnvironmentVariable("LBX_TEST_PG_PORT");
    const QString user = qEnvironmentVariable("LBX_TEST_PG_USER");
    const QString database = qEnvironmentVariable("LBX_TEST_PG_DATABASE");
    // An unset variable and an empty one both read as empty. The problem text is written on this
    // path only, so callers pass a valid pointer to a string that starts empty.
    if (host.isEmpty() || port.isEmpty() || user.isEmpty() || database.isEmpty()) {
        *problem = QStringLiteral("The PostgreSQL test server is not configured: run the tests under "
                                  "tools/with-postgres, which sets LBX_TEST_PG_HOST, LBX_TEST_PG_PORT, "
                                  "LBX_TEST_PG_USER and LBX_TEST_PG_DATABASE");
        return QString();
    }
    ConnectionInfo info;
    info.SetConnectionType(ConnectionInfo::PostgreSql);
    info.SourceName = host;
    info.Username = user;
    info.ExtraParams.Add(QStringLiteral("Port"), Variant(port));
    info.ExtraParams.Add(QStringLiteral("Database"), Variant(database));
    return info.ConnectionString();
}

ScratchDatabase::ScratchDatabase(Engine engine) : m_engine(engine)
{
    // The file lies in m_folder, which is removed with this object. m_pgDatabase stays empty, so
    // the destructor body does nothing for SQLite.
    if (engine == Engine::Sqlite) {
        m_connectionString = QStringLiteral("Driver=SQLite;Database=") +
                             ConnectionInfo::QuoteValue(m_folder.filePath(QStringLiteral("lobrx.db"))) + u';';
        return;
    }
    QString admin = PostgresAdminConnectionString(&m_problem);
    if (admin.isEmpty())
        return;
    // Id128 gives 32 hex digits without braces or hyphens, so the name is 6 + 32 = 38 characters:
    // below PostgreSQL's limit of 63 bytes and usable without quotes.
    m_pgDatabase = QStringLiteral("lbx_t_") + QUuid::createUuid().toString(QUuid::Id128);
    // template0 is PostgreSQL's pristine template, so nothing added to the server's template1 gets
    // into the tests.
    m_problem = RunOnServer(QStringLiteral("CREATE DATABASE ") + m_pgDatabase + QStringLiteral(" TEMPLATE template0"));
    if (!m_problem.isEmpty())
        return;
    ConnectionInfo info;
    // Starts from the administrative string and changes only the database, so host, port and user
    // stay the same.
    info.SetConnectionString(admin);
    info.ExtraParams.SetValueByKey(QStringLiteral("Database"), Variant(m_pgDatabase));
    m_connectionString = info.ConnectionString();
}

ScratchDatabase::~ScratchDatabase()
{
    // FORCE ends sessions that are still connected, which would otherwise make the drop fail. IF
    // EXISTS covers a CREATE DATABASE that failed after the name was chosen.
    if (m_engine == Engine::Postgres && !m_pgDatabase.isEmpty())
        RunOnServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase + QStringLiteral(" WITH (FORCE)"));
}

QString DatabaseTest::ScriptFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

StringList DatabaseTest::LoadScript(const QString& fileName)
{
    StringList script;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. After a
    // failed load the caller still gets a list.
    EXPECT_TRUE(script.LoadFromFile(ScriptFolder() + fileName)) << fileName.toStdString();
    return script;
}

StringList DatabaseTest::LinesOf(const QString& text)
{
    StringList lines;
    // Empty parts are kept: "SELECT 1\nGO\n" gives three lines, the last one empty.
    for (const QString& line : text.split(u'\n'))
        lines.Add(line);
    return lines;
}

void DatabaseTest::SetUp()
{
    // These settings belong to the whole process, so a value left by an earlier test, such as
    // another site code, would otherwise reach this one.
    DatabaseHost::SetProgramFolder(QString());
    DatabaseHost::SetCurrentSiteCode(1);
    ActivityTrail::Program().Clear();
    LocationList::Program().Clear();

    m_database = std::make_unique<ScratchDatabase>(GetParam());
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown, which
    // therefore also runs when Db() was never opened.
    ASSERT_TRUE(m_database->Ready()) << m_database->Problem().toStdString();

    // The database is made as the creation makes one: the script, then the default-data calls.
    {
        DatabaseConnection creation(m_database->ConnectionString());
        StringList script = LoadScript(QStringLiteral("createdatabase.sql"));
        // The calls are added to the script's own lines; the closing GO ends the batch that holds
        // them.
        for (const char* line :
             {"exec lbx_CreateDefaults", "exec lbx_CreateBasicReportDefaults", "exec lbx_CreateConsumablesDefaults",
              "exec lbx_CreateDiaryThemeDefaults", "exec lbx_CreateRegionsAndShipping", "GO"}) {
            script.Add(QString::fromLatin1(line));
        }
        ASSERT_TRUE(ScriptRunner().ExecuteScript(creation, script, false)) << Messages().toStdString();
    }
    Db().Init(m_database->ConnectionString());
    // Drops boxes shown during the set-up, so that a test counts only its own.
    m_notifier.Clear();
}

void DatabaseTest::TearDown()
{
    // Db() must let go of the database before the reset removes the file or drops the server
    // database.
    Db().Shutdown();
    m_database.reset();
    DatabaseHost::SetProgramFolder(QString());
}

void DatabaseTest::RunScript(const QString& text)
{
    const StringList script = LinesOf(text);
    // A failure returns from this helper only; the calling test goes on, with the boxes kept. On
    // success the boxes shown before the call are cleared too.
    ASSERT_TRUE(ScriptRunner().ExecuteScript(Connection(), script, false)) << Messages().toStdString();
    m_notifier.Clear();
}

qint32 DatabaseTest::AddVisitor(const QString& name, const QString& company, const QString& carReg)
{
    // "Hope!Ann" is split into surname "Hope" and forename "Ann". Without a "!" the forename is
    // empty.
    const std::shared_ptr<RecordSet> row = Connection().ExecuteText(
        QStringLiteral("INSERT INTO Visitor (Name, Surname, Forename, Company, CarReg) VALUES (?, ?, ?, ?, ?) "
                       "RETURNING Id"),
        {name, name.section(u'!', 0, 0), name.section(u'!', 1), company, carReg});
    return row->Field(0).ToLong();
}

qint32 DatabaseTest::AddStaff(const QString& name, const QString& dept, const QString& carReg)
{
    // Goes through the stored procedure, unlike AddVisitor, so it also shows that CreateStaff
    // exists and knows the CarReg column.
    DBQuery query = Db().CreateQuery(QStringLiteral("CreateStaff"));
    query.AddStringParameter(QStringLiteral("@Name"), name, 60);
    query.AddStringParameter(QStringLiteral("@Email"), QString(), 50);
    query.AddStringParameter(QStringLiteral("@Dept"), dept, 40);
    query.AddStringParameter(QStringLiteral("@Tel"), QStringLiteral("0123"), 15);
    query.AddStringParameter(QStringLiteral("@Location"), QString(), 50);
    query.AddStringParameter(QStringLiteral("@AltContact"), QString(), 60);
    query.AddStringParameter(QStringLiteral("@Mobile"), QString(), 32);
    query.AddMemoParameter(QStringLiteral("@Comments"), QString(), false);
    query.AddStringParameter(QStringLiteral("@Surname"), name.section(u'!', 0, 0), 60);
    query.AddStringParameter(QStringLiteral("@Forename"), name.section(u'!', 1), 60);
    query.AddStringParameter(QStringLiteral("@CarReg"), carReg, 8);
    const std::optional<qint32> id = query.OpenQueryReturnOptionalLong();
    EXPECT_TRUE(id.has_value());
    // Without an id the test is marked as failed but continues with 0.
    return id.value_or(0);
}

Variant DatabaseTest::Scalar(const QString& sql, const QList<QVariant>& values)
{
    const std::shared_ptr<RecordSet> rows = Connection().ExecuteText(sql, values);
    // No rows gives an empty Variant; otherwise only the first column of the first row is read.
    if (!rows || rows->AtEnd())
        return Variant();
    return rows->Field(0);
}

QString DatabaseTest::Messages() const
{
    return m_notifier.Shown();
}

QStringList DatabaseTest::Notes() const
{
    QStringList notes;
    for (const RecordingNotifier::Message& message : m_notifier.Messages()) {
        if (message.title == QStringLiteral("Note"))
            notes.append(message.text);
    }
    return notes;
}

// Every statement of a procedure call runs once on both engines, whether it returns rows, returns
// none, writes or writes and returns what it wrote: a statement stepped again after its end would
// start over (SQLite), and a write would be made twice. The runs are counted by the engines
// themselves: SQLite's statement trace and PostgreSQL's statement log, sent to this client.
#include "DatabaseFixture.h"

#include "database/RecordSet.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QString ProbeProcedures = QStringLiteral(R"(
CREATE TABLE RunProbe (Id SERIAL PRIMARY KEY, Name VARCHAR(20) NOT NULL)
GO
INSERT INTO RunProbe (Name) VALUES ('one'), ('two'), ('three')
GO
CREATE PROCEDURE probe_ReadRows AS
SELECT Id, Name FROM RunProbe ORDER BY Id
GO
CREATE PROCEDURE probe_ReadNone AS
SELECT Id, Name FROM RunProbe WHERE Id < 0
GO
CREATE PROCEDURE probe_Write @Name nvarchar(20) AS
INSERT INTO RunProbe (Name) VALUES (@Name)
GO
CREATE PROCEDURE probe_WriteReturning @Name nvarchar(20) AS
INSERT INTO RunProbe (Name) VALUES (@Name) RETURNING Id, Name
GO
CREATE PROCEDURE probe_WriteReturningNone @Name nvarchar(20) AS
UPDATE RunProbe SET Name = @Name WHERE Id < 0 RETURNING Id, Name
GO
)");

// Counts the runs of the statements that name the probe table while it lives.
class StatementRuns
{
public:
    StatementRuns(DatabaseConnection& connection, bool postgres) : m_postgres(postgres)
    {
        const QVariant handle = connection.Database().driver()->handle();
        if (postgres) {
            m_pg = *static_cast<PGconn* const*>(handle.constData());
            m_oldProcessor = PQsetNoticeProcessor(m_pg, &StatementRuns::Logged, this);
            SetLogging(true);
        } else {
            m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
            sqlite3_trace_v2(m_sqlite, SQLITE_TRACE_STMT, &StatementRuns::Traced, this);
        }
    }
    ~StatementRuns()
    {
        if (m_postgres) {
            SetLogging(false);
            PQsetNoticeProcessor(m_pg, m_oldProcessor, m_oldArgument);
        } else {
            sqlite3_trace_v2(m_sqlite, 0, nullptr, nullptr);
        }
    }

    int Count() const { return m_runs; }
    QStringList Texts() const { return m_texts; }

private:
    void SetLogging(bool on)
    {
        PQclear(PQexec(m_pg, on ? "SET log_statement = 'all'; SET client_min_messages = 'log'"
                                : "RESET client_min_messages; RESET log_statement"));
    }
    void Note(const QString& text)
    {
        if (!text.contains(QStringLiteral("RunProbe"), Qt::CaseInsensitive))
            return;
        m_texts.append(text);
        ++m_runs;
    }
    static int Traced(unsigned, void* self, void* statement, void*)
    {
        static_cast<StatementRuns*>(self)->Note(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
    static void Logged(void* self, const char* message)
    {
        // A statement run is logged as it is executed; preparing and releasing it are not runs.
        const QString text = QString::fromUtf8(message);
        static const QRegularExpression run(QStringLiteral(R"(^LOG:\s+(statement: (?!PREPARE|DEALLOCATE)|execute ))"));
        if (run.match(text).hasMatch())
            static_cast<StatementRuns*>(self)->Note(text);
    }

    bool m_postgres;
    PGconn* m_pg = nullptr;
    PQnoticeProcessor m_oldProcessor = nullptr;
    void* m_oldArgument = nullptr;
    sqlite3* m_sqlite = nullptr;
    int m_runs = 0;
    QStringList m_texts;
};

// Takes every row it is given.
class AllRows : public RowReader
{
public:
    void Begin(RecordSet&, qsizetype) override {}
    bool Row(RecordSet&) override
    {
        ++rows;
        return true;
    }
    int rows = 0;
};

class StatementRunsTest : public DatabaseTest
{
};

TEST_P(StatementRunsTest, EachStatementRunsOnce)
{
    RunScript(ProbeProcedures);
    struct Case
    {
        const char* procedure;
        const char* name;
        int rows;
        int inserted;
    };
    const Case cases[] = {
        {"probe_ReadRows", nullptr, 3, 0},
        {"probe_ReadNone", nullptr, 0, 0},
        {"probe_Write", "written", 0, 1},
        {"probe_WriteReturning", "returned", 1, 1},
        {"probe_WriteReturningNone", "nobody", 0, 0},
    };
    // Each call three ways: its rows read and kept, its rows not wanted, its rows read as they come.
    enum Way
    {
        Kept,
        Unread,
        Streamed,
    };
    for (const Case& c : cases) {
        for (const Way way : {Kept, Unread, Streamed}) {
            SCOPED_TRACE(std::string(c.procedure) + " way " + std::to_string(int(way)));
            const qint32 before = Scalar(QStringLiteral("SELECT count(*) FROM RunProbe")).ToLong();
            QList<QueryParameter> parameters;
            if (c.name != nullptr)
                parameters.append(
                    {QStringLiteral("@Name"), QueryParameter::Kind::VarWChar, 20, QString::fromLatin1(c.name)});
            StatementRuns runs(Connection(), IsPostgres());
            int rows = -1;
            if (way == Kept) {
                const QList<std::shared_ptr<RecordSet>> results =
                    Connection().RunProcedure(QString::fromLatin1(c.procedure), parameters);
                rows = results.isEmpty() ? 0 : int(results.last()->RowCount());
            } else if (way == Unread) {
                Connection().RunProcedure(QString::fromLatin1(c.procedure), parameters, false);
            } else {
                AllRows reader;
                Connection().ReadProcedure(QString::fromLatin1(c.procedure), parameters, reader);
                rows = reader.rows;
            }
            EXPECT_EQ(runs.Count(), 1) << runs.Texts().join(u'\n').toStdString();
            if (rows >= 0) {
                EXPECT_EQ(rows, c.rows);
            }
            const qint32 after = Scalar(QStringLiteral("SELECT count(*) FROM RunProbe")).ToLong();
            EXPECT_EQ(after - before, c.inserted);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementRunsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

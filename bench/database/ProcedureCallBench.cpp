// What the stored-procedure layer costs: the visitor look-up OpenVisitorFast called through
// DBQuery and LbxDatabase against the same statement run as a raw prepared QSqlQuery, on an
// SQLite file of 1,000 visitors. Both read the five fields of the row.
#include "database/DBQuery.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/LbxError.h"
#include "foundation/RecordingNotifier.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The seeding statement spells this 1000 out again, so the two must change together: the look-ups
// below use Ids 1 to Visitors and read the row without asking whether one came.
constexpr int Visitors = 1000;

// The database file, made once for all cases.
class BenchDatabase
{
public:
    static BenchDatabase& Get()
    {
        // Made by the first case that asks, ahead of its timing loop, so the creation script and
        // the inserts stay out of the measured time. If the constructor throws, the next call
        // tries again.
        static BenchDatabase database;
        return database;
    }

    QString ConnectionString() const { return m_connectionString; }

private:
    BenchDatabase()
    {
        Notifier::SetCurrent(&m_notifier);
        m_connectionString = QStringLiteral("Driver=SQLite;Database=") + m_folder.filePath(QStringLiteral("bench.db"));
        DatabaseConnection connection(m_connectionString);
        StringList script;
        if (!script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql")))
            throw LbxError(LbxError::FileNotFound, QStringLiteral("createdatabase.sql"));
        ScriptRunner().ExecuteScript(connection, script, false);
        // The recursion counts from 1 and stops once i reaches 1000; i = 7 gives 'Visitor!7',
        // 'Company 7' and Type 2. Excluded is not named, so it takes the column's default.
        connection.ExecuteBatch(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO Visitor (Name, Company, Type) SELECT 'Visitor!' || i, 'Company ' || i, i % 5 FROM n"));
    }

    RecordingNotifier m_notifier;
    QTemporaryDir m_folder;
    QString m_connectionString;
};

// The baseline: the statement is prepared once before the loop, so a pass costs only the bind, the
// run, the step to the row and five reads by position.
void RawPreparedStatement(benchmark::State& state)
{
    DatabaseConnection connection(BenchDatabase::Get().ConnectionString());
    QSqlQuery query(connection.Database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Id, Name, Company, Excluded, Type FROM Visitor WHERE Id = ?"));
    qint32 id = 0;
    for (auto _ : state) {
        // Walks the Ids in a ring: 0 gives 1, 999 gives 1000, and 1000 gives 1 again.
        id = id % Visitors + 1;
        query.bindValue(0, id);
        query.exec();
        query.next();
        benchmark::DoNotOptimize(query.value(0).toInt());
        benchmark::DoNotOptimize(query.value(1).toString());
        benchmark::DoNotOptimize(query.value(2).toString());
        benchmark::DoNotOptimize(query.value(3).isNull());
        benchmark::DoNotOptimize(query.value(4).toInt());
        // Releases the result but keeps the statement prepared, so that the next pass can bind and
        // run it again.
        query.finish();
    }
}
BENCHMARK(RawPreparedStatement);

void ProcedureThroughDBQuery(benchmark::State& state)
{
    LbxDatabase& database = LbxDatabase::Instance();
    // Init and Shutdown enclose the loop, so neither is timed, and the shared instance is shut
    // down before the next case calls Init on it.
    database.Init(BenchDatabase::Get().ConnectionString());
    qint32 id = 0;
    for (auto _ : state) {
        id = id % Visitors + 1;
        // Made anew in each pass, so the timing includes building the query and naming its
        // parameter, besides finding five fields by name.
        DBQuery query = database.CreateQuery(QStringLiteral("OpenVisitorFast"));
        query.AddIntParameter(QStringLiteral("@Id"), id);
        const std::shared_ptr<RecordSet> row = query.OpenQuery();
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Id")).ToLong());
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Name")).ToText());
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Company")).ToText());
        benchmark::DoNotOptimize(row->IsNull(QStringLiteral("Excluded")));
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Type")).ToLong());
    }
    database.Shutdown();
}
BENCHMARK(ProcedureThroughDBQuery);

// The same look-up and reads as in the case above, with the query and its parameter left to
// OpenVisitorRecordFast, so the two differ only in how the record set is obtained.
void ProcedureThroughOpenRecord(benchmark::State& state)
{
    LbxDatabase& database = LbxDatabase::Instance();
    database.Init(BenchDatabase::Get().ConnectionString());
    qint32 id = 0;
    for (auto _ : state) {
        id = id % Visitors + 1;
        const std::shared_ptr<RecordSet> row = database.OpenVisitorRecordFast(id);
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Id")).ToLong());
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Name")).ToText());
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Company")).ToText());
        benchmark::DoNotOptimize(row->IsNull(QStringLiteral("Excluded")));
        benchmark::DoNotOptimize(row->Field(QStringLiteral("Type")).ToLong());
    }
    database.Shutdown();
}
BENCHMARK(ProcedureThroughOpenRecord);

} // namespace

int main(int argc, char** argv)
{
    // The SQL driver and the script runner want an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

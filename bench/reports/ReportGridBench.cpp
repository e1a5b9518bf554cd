// Loading 100,000 rows of a stored procedure on SQLite into the grid's model, beside a plain
// QSqlQuery reading the same rows (the two alternately), and sorting them on a text and on a date
// column.
#include "bench/BenchDeskDatabase.h"
#include "bench/PairedTimes.h"
#include "database/LbxDatabase.h"
#include "reports/LobbrixReportModel.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;

const char* const RowsQuery = "SELECT Id, Name, Company, SignedIn FROM BenchRow ORDER BY Id";

// The benchmark's rows after the creation script.
QString BenchRows()
{
    // The default data, as the creation adds it, then the rows and their procedure.
    return QStringLiteral("exec lbx_CreateDefaults\n"
                          "exec lbx_CreateBasicReportDefaults\n"
                          "GO\n"
                          "CREATE TABLE BenchRow (Id INT PRIMARY KEY, Name VARCHAR(60), Company VARCHAR(60), "
                          "SignedIn TIMESTAMP)\n"
                          "GO\n"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO BenchRow SELECT i, 'Surname' || (i * 7919 % %1) || '!Forename', "
                          "'Company ' || (i * 104729 % 997), strftime('%Y-%m-%d %H:%M:%f', '2026-01-01', '+' || "
                          "(i * 7907 % 525600) || "
                          "' minutes') "
                          "FROM n\nGO\n"
                          "CREATE PROCEDURE BenchRows AS\n%2\nGO\n")
        .arg(Rows)
        .arg(QString::fromLatin1(RowsQuery));
}

// A database made by the creation script (whose runner may show windows, hence QApplication), with a table of rows in
// no useful order of name or time, and a procedure that returns them; the program-wide database object connected to it.
class BenchDatabase
{
public:
    BenchDatabase() : m_desk([] { MakeBenchApplication<QApplication>("reports_bench"); }, BenchRows()) {}

    static BenchDatabase& Instance()
    {
        static BenchDatabase database;
        return database;
    }

    // A grid's model over the procedure, with the columns a visitor list has.
    static std::unique_ptr<LobbrixReportModel> Grid()
    {
        Instance();
        auto grid = std::make_unique<LobbrixReportModel>();
        grid->Init(QStringLiteral("BenchRows"), QStringLiteral("Id"), QStringLiteral("SignedIn"));
        grid->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Visitor"), 2000, 3, false, 0);
        grid->AddColumn(QStringLiteral("Company"), QStringLiteral("Company"), QStringLiteral("Company"), 2000, 13,
                        false, 0);
        grid->AddColumn(QStringLiteral("SignedIn"), QStringLiteral("SignedIn"), QStringLiteral("Signed In"), 2000, 11,
                        true, 0);
        grid->AddColumn(QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("Number"), 800, 13, true, 1);
        grid->AddTimeRange(QStringLiteral("TS"), QStringLiteral("TE"), 255);
        grid->Resize(QSize(800, 600), 9000, 255);
        return grid;
    }

private:
    BenchDeskDatabase m_desk;
};

// The raw query and the load into the grid, alternately (PairedTimes).
void LoadIntoGrid(benchmark::State& state)
{
    const std::unique_ptr<LobbrixReportModel> grid = BenchDatabase::Grid();
    QSqlDatabase database = LbxDatabase::Instance().dbConn()->Database();
    PairedTimes times;
    times.Run(
        state,
        [&] {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.exec(QString::fromLatin1(RowsQuery));
            int count = 0;
            while (query.next()) {
                for (int field = 0; field < 4; ++field)
                    benchmark::DoNotOptimize(query.value(field));
                ++count;
            }
            if (count != Rows)
                state.SkipWithError("the query did not return every row");
        },
        [&] {
            grid->RefreshReport();
            if (grid->RowCount() != Rows)
                state.SkipWithError("the grid did not load every row");
        });
}
BENCHMARK(LoadIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(15);

// Each iteration sorts the loaded rows once, the other way than the last time.
void SortOn(benchmark::State& state, qint16 column)
{
    const std::unique_ptr<LobbrixReportModel> grid = BenchDatabase::Grid();
    grid->RefreshReport();
    const ReportFieldInfo& sorted = *grid->Container().FieldInfoList().Items(column);
    for (auto _ : state)
        grid->SortOn(sorted);
}
BENCHMARK_CAPTURE(SortOn, Text, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortOn, Date, 3)->Unit(benchmark::kMillisecond);

} // namespace

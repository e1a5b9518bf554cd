// What the table editor costs on a table of 100,000 records, on SQLite and on the PostgreSQL
// server of tools/with-postgres: a load (the key, the query of the first 100 records, the grid
// rows) and the drawing of the grid, tall enough to show every one of them.
#include "bench/BenchDeskDatabase.h"
#include "database/DatabaseConnection.h"
#include "dbadmin/SQLServerConnection.h"
#include "dbadmin/TableEditModel.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "foundation/RecordingNotifier.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 100000;

const QString TableDefinition = QStringLiteral(
    "CREATE TABLE bench_records (Id INTEGER PRIMARY KEY, Name VARCHAR(60), Company VARCHAR(60), Type INTEGER, "
    "Note TEXT)");
const QString TableRows = QStringLiteral(
    "INSERT INTO bench_records (Id, Name, Company, Type, Note) SELECT i, 'Visitor ' || i, 'Company ' || (i % 100), "
    "i % 5, 'A note of some length for record ' || i FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
    "SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n) AS t");

// The connection string of the engine's bench database with the table made, or empty when the
// PostgreSQL server is not there.
QString BenchDatabase(bool postgres)
{
    static QTemporaryDir folder;
    QString connectionString;
    if (!postgres) {
        connectionString = QStringLiteral("Driver=SQLite;Database=") + folder.filePath(QStringLiteral("records.db"));
    } else {
        connectionString = BenchPostgresConnectionString(qEnvironmentVariable("LBX_TEST_PG_DATABASE"));
        if (connectionString.isEmpty())
            return QString();
    }
    DatabaseConnection connection(connectionString);
    connection.ExecuteText(QStringLiteral("DROP TABLE IF EXISTS bench_records"));
    connection.ExecuteText(TableDefinition);
    connection.ExecuteText(TableRows.arg(Records));
    return connectionString;
}

void LoadAndDrawTheFirstHundred(benchmark::State& state, bool postgres)
{
    static RecordingNotifier notifier;
    Notifier::SetCurrent(&notifier);
    const QString connectionString = BenchDatabase(postgres);
    if (connectionString.isEmpty()) {
        state.SkipWithError("the PostgreSQL server is not there: run under tools/with-postgres");
        return;
    }
    auto db = std::make_shared<SQLServerConnection>();
    db->InitOpen(connectionString);
    const TableName table{postgres ? QStringLiteral("public") : QStringLiteral("main"),
                          QStringLiteral("bench_records")};
    const QString query = QStringLiteral("SELECT * FROM ") + db->QuotedName(table) + QStringLiteral(" LIMIT 100");
    TableEditModel editor;
    QorEditGrid grid(editor.Grid());
    grid.resize(800, 2000);
    QImage surface(grid.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        editor.Investigate(query, table, db);
        grid.render(&surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["rows"] = editor.rowCount();
    state.counters["lines drawn"] = editor.Grid().DrawnRows();
    if (!notifier.Messages().empty())
        state.SkipWithError(notifier.Messages().front().text.toStdString().c_str());
}
BENCHMARK_CAPTURE(LoadAndDrawTheFirstHundred, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndDrawTheFirstHundred, PostgreSQL, true)->Unit(benchmark::kMillisecond);

} // namespace

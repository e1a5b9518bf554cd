// What the administration tool's work costs on an SQLite desk database made by the creation
// script with 10,000 visitors (the table editor's own costs are in TableEditBench): reading the tree, showing the
// Visitor table (columns, indexes, key and first 100 records), its records under a condition, a free query of every
// visitor read to the last row, and splitting the upgrade script into its batches.
#include "database/DatabaseConnection.h"
#include "database/ScriptBatches.h"
#include "database/ScriptRunner.h"
#include "dbadmin/DatabaseViewModel.h"
#include "dbadmin/QueryViewModel.h"
#include "foundation/LbxError.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Visitors = 10000;

QString ScriptPath(const char* name)
{
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

// The database file and the settings (the remembered conditions), made on first use for all
// cases in a temporary folder that lives as long as the program.
const QString& BenchConnectionString()
{
    static RecordingNotifier notifier;
    static QTemporaryDir folder;
    static const QString made = [] {
        Notifier::SetCurrent(&notifier);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LBX_MACHINE_CONFIG"})
            qputenv(variable, folder.filePath(QString::fromLatin1(variable)).toUtf8());
        const QString connectionString = QStringLiteral("Driver=SQLite;Database=") + folder.filePath("bench.db");
        DatabaseConnection connection(connectionString);
        StringList script;
        if (!script.LoadFromFile(ScriptPath("createdatabase.sql")))
            throw LbxError(LbxError::FileNotFound, QStringLiteral("createdatabase.sql"));
        ScriptRunner().ExecuteScript(connection, script, false);
        connection.ExecuteBatch(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < %1) INSERT INTO Visitor (Name, Company, Type) "
                                               "SELECT 'Visitor!' || i, 'Company ' || (i % 100), i % 5 FROM n")
                                    .arg(Visitors));
        return connectionString;
    }();
    return made;
}

// The database window's model on the bench database, with the Visitor table's key.
struct OpenView
{
    OpenView()
    {
        view.DoView(BenchConnectionString());
        for (const DatabaseViewModel::Node& node : view.Nodes()) {
            if (node.text.compare(QStringLiteral("Visitor"), Qt::CaseInsensitive) == 0)
                visitorKey = node.key;
        }
    }

    DatabaseViewModel view;
    QString visitorKey;
};

void TreeOfTheDatabase(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenView().view.Nodes().size());
}
BENCHMARK(TreeOfTheDatabase)->Unit(benchmark::kMillisecond);

// A click on the Visitor table, or Enter with a condition once it is shown.
void ShowVisitors(benchmark::State& state, const QString& condition)
{
    OpenView open;
    open.view.NodeClicked(open.visitorKey);
    for (auto _ : state) {
        if (condition.isEmpty())
            open.view.NodeClicked(open.visitorKey);
        else
            open.view.ConditionEntered(condition);
        benchmark::DoNotOptimize(open.view.Records().rowCount());
    }
}
BENCHMARK_CAPTURE(ShowVisitors, TheVisitorTable, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowVisitors, RecordsUnderACondition, QStringLiteral("Company = 'Company 42' AND Type > 1"))
    ->Unit(benchmark::kMillisecond);

void QueryOfEveryVisitor(benchmark::State& state)
{
    OpenView open;
    QueryViewModel query;
    query.DoModeless(open.view.Db());
    for (auto _ : state) {
        // The run reads every row into the grid.
        query.RunIt(QStringLiteral("SELECT * FROM Visitor"));
        benchmark::DoNotOptimize(query.Results().rowCount());
    }
}
BENCHMARK(QueryOfEveryVisitor)->Unit(benchmark::kMillisecond);

void SplitTheUpgradeScript(benchmark::State& state)
{
    StringList lines;
    if (!lines.LoadFromFile(ScriptPath("UpdateDatabase.sql")))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("UpdateDatabase.sql"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptBatches::Split(lines).size());
    state.counters["lines"] = lines.Count();
}
BENCHMARK(SplitTheUpgradeScript)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The SQL driver wants an application object, and the grid a screen, offscreen unless told.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

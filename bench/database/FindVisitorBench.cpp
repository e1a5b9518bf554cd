// One keystroke of the main screen's visitor search over the register of 1,000,000 visitors, on an
// SQLite file and on PostgreSQL: FindVisitor called through LbxDatabase and DBQuery against the
// same statement, as the engine's procedure compiles it, run as a raw prepared QSqlQuery. Every
// keystroke of "smith, john" is a case, split as the search box splits it; each case runs the two
// sides alternately (PairedTimes) and reports the rows read and, as its label, the index that the
// engine's plan names.
//
// PostgreSQL cases need a server: run under tools/with-postgres (LBX_TEST_PG_* variables).
#include "bench/PairedTimes.h"
#include "bench/database/VisitorRegister.h"
#include "database/DBQuery.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/SqlDialect.h"
#include "database/StoredProcedure.h"

#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace {

constexpr int Calls = 200;

// Every keystroke of "smith, john" with the surname and forename that the search box makes of it:
// a comma divides surname from forename, and both are trimmed.
const struct Keystroke
{
    const char* typed;
    const char* surname;
    const char* forename;
} Keystrokes[] = {
    {"s", "s", ""},
    {"sm", "sm", ""},
    {"smi", "smi", ""},
    {"smit", "smit", ""},
    {"smith", "smith", ""},
    {"smith,", "smith", ""},
    {"smith, ", "smith", ""},
    {"smith, j", "smith", "j"},
    {"smith, jo", "smith", "jo"},
    {"smith, joh", "smith", "joh"},
    {"smith, john", "smith", "john"},
};

// The search's statement as the engine's procedure compiles it.
CompiledStatement CompiledSearch(DatabaseConnection& connection)
{
    const std::shared_ptr<RecordSet> rows = connection.ExecuteText(
        QStringLiteral("SELECT engine, parameters, body FROM lbx_procedures "
                       "WHERE name = 'findvisitor' AND (engine = '' OR engine = ?) ORDER BY engine DESC"),
        {connection.Dialect().Engine()});
    if (!rows || rows->AtEnd())
        qFatal("FindVisitor is not in the procedure catalog");
    CompiledProcedure compiled = connection.Dialect().Compile(StoredProcedure::FromCatalog(
        QStringLiteral("FindVisitor"), rows->Field(0).ToText(), rows->Field(1).ToText(), rows->Field(2).ToText()));
    // The search is the procedure's last statement.
    return std::move(compiled.statements.back());
}

// The index that the engine's plan for the statement names, as the plan words it.
QString IndexUsed(DatabaseConnection& connection, const CompiledStatement& search, const QList<QVariant>& values)
{
    QSqlQuery query(connection.Database());
    const bool postgres = connection.Dialect().Engine() == QStringLiteral("POSTGRESQL");
    if (postgres) {
        // The prepared form that repeated calls run, planned for the call's own values.
        QString sql;
        int placeholder = 0;
        for (const QChar c : search.sql)
            sql += c == u'?' ? QStringLiteral("$%1").arg(++placeholder) : QString(c);
        query.exec(QStringLiteral("PREPARE bench_plan AS ") + sql);
        query.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
        QStringList literals;
        for (const QVariant& value : values)
            literals << u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        query.exec(QStringLiteral("EXPLAIN EXECUTE bench_plan (%1)").arg(literals.join(u',')));
    } else {
        query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + search.sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        query.exec();
    }
    QStringList lines;
    while (query.next())
        lines << query.value(postgres ? 0 : 3).toString().trimmed();
    if (postgres) {
        query.exec(QStringLiteral("DEALLOCATE bench_plan"));
        query.exec(QStringLiteral("RESET plan_cache_mode"));
    }
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("INDEX"), Qt::CaseInsensitive))
            return line;
    return QStringLiteral("no index: ") + lines.join(QStringLiteral("; "));
}

void Search(benchmark::State& state, bool postgres, const Keystroke& keystroke)
{
    BenchDatabases& databases = VisitorRegister();
    if (postgres && databases.postgres.isEmpty()) {
        state.SkipWithError(qPrintable(databases.postgresProblem));
        return;
    }
    const QString connectionString = postgres ? databases.postgres : databases.sqlite;
    const QString surname = QString::fromLatin1(keystroke.surname);
    const QString forename = QString::fromLatin1(keystroke.forename);

    DatabaseConnection connection(connectionString);
    const CompiledStatement search = CompiledSearch(connection);
    QList<QVariant> values;
    for (int index : search.parameterIndexes)
        values << (index == 0 ? surname : forename);
    state.SetLabel(IndexUsed(connection, search, values).toStdString());
    QSqlQuery raw(connection.Database());
    // As the procedure asks for every call, once for all.
    if (postgres)
        raw.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    raw.setForwardOnly(true);
    raw.prepare(search.sql);

    LbxDatabase& database = LbxDatabase::Instance();
    database.Init(connectionString);
    int rowsRead = 0;
    PairedTimes times;
    times.Run(
        state,
        [&] {
            for (int i = 0; i < values.size(); ++i)
                raw.bindValue(i, values.at(i));
            raw.exec();
            int rows = 0;
            for (; raw.next(); ++rows) {
                benchmark::DoNotOptimize(raw.value(0).toInt());
                benchmark::DoNotOptimize(raw.value(1).toString());
                benchmark::DoNotOptimize(raw.value(2).toString());
                benchmark::DoNotOptimize(raw.value(3).toString());
            }
            raw.finish();
            rowsRead = rows;
        },
        [&] {
            DBQuery query = database.CreateQuery(QStringLiteral("FindVisitor"));
            query.AddStringParameter(QStringLiteral("@Surname"), surname, 50);
            query.AddStringParameter(QStringLiteral("@Forename"), forename, 50);
            const std::shared_ptr<RecordSet> found = query.OpenQuery();
            for (; found && !found->AtEnd(); found->MoveNext()) {
                benchmark::DoNotOptimize(found->Field(QStringLiteral("Id")).ToLong());
                benchmark::DoNotOptimize(found->Field(QStringLiteral("Name")).ToText());
                benchmark::DoNotOptimize(found->Field(QStringLiteral("ImgLen")).ToText());
                benchmark::DoNotOptimize(found->Field(QStringLiteral("Company")).ToText());
            }
        });
    database.Shutdown();
    state.counters["rows"] = rowsRead;
}

[[maybe_unused]] const bool Registered = [] {
    for (const bool postgres : {false, true}) {
        for (const Keystroke& keystroke : Keystrokes) {
            const std::string name =
                std::string("FindVisitor/") + (postgres ? "PostgreSQL/" : "SQLite/") + '"' + keystroke.typed + '"';
            benchmark::RegisterBenchmark(
                name.c_str(), [postgres, &keystroke](benchmark::State& state) { Search(state, postgres, keystroke); })
                ->Iterations(Calls)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace

// One keystroke of the main screen's visitor search over 1,000,000 visitors whose surnames are
// as common as in a real register (about one in eighty is a Smith), on an SQLite file and on
// PostgreSQL: FindVisitor called through LbxDatabase and DBQuery against the same statement,
// as the engine's procedure compiles it, run as a raw prepared QSqlQuery. Every keystroke of
// "smith, john" is a case, split as the search box splits it. Each case reports the median and
// the 95th percentile of its single calls (p50_ms, p95_ms), the rows read, the index that the
// engine's plan names (the label), and the through-DBQuery cases their ratio to the raw ones.
//
// PostgreSQL cases need a server: run under tools/with-postgres (LBX_TEST_PG_* variables).
#include "database/ConnectionInfo.h"
#include "database/DBQuery.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "database/SqlDialect.h"
#include "database/StoredProcedure.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int Visitors = 1000000;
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

// Surnames with their share per 100,000 people in a British register; the rest of the register
// is a long tail of rare names made from the syllables below.
const struct
{
    const char* name;
    int share;
} CommonSurnames[] = {
    {"Smith", 1260},   {"Jones", 930},    {"Williams", 630}, {"Taylor", 580},   {"Brown", 560},    {"Davies", 510},
    {"Evans", 410},    {"Wilson", 380},   {"Thomas", 370},   {"Roberts", 360},  {"Johnson", 350},  {"Lewis", 320},
    {"Walker", 300},   {"Robinson", 290}, {"Wood", 280},     {"Thompson", 270}, {"White", 260},    {"Watson", 250},
    {"Jackson", 245},  {"Wright", 240},   {"Green", 235},    {"Harris", 230},   {"Cooper", 225},   {"King", 220},
    {"Lee", 215},      {"Martin", 210},   {"Clarke", 205},   {"James", 200},    {"Morgan", 195},   {"Hughes", 190},
    {"Edwards", 185},  {"Hill", 180},     {"Moore", 175},    {"Clark", 170},    {"Harrison", 165}, {"Scott", 160},
    {"Young", 155},    {"Morris", 150},   {"Hall", 145},     {"Ward", 140},     {"Turner", 135},   {"Carter", 130},
    {"Phillips", 125}, {"Mitchell", 120}, {"Patel", 118},    {"Adams", 115},    {"Campbell", 110}, {"Anderson", 108},
    {"Allen", 105},    {"Cook", 100},     {"Bailey", 98},    {"Parker", 95},    {"Miller", 93},    {"Davis", 90},
    {"Murphy", 88},    {"Price", 85},     {"Bell", 83},      {"Baker", 80},     {"Griffiths", 78}, {"Kelly", 75},
    {"Simpson", 73},   {"Marshall", 70},  {"Collins", 68},   {"Bennett", 66},   {"Cox", 64},       {"Richardson", 62},
    {"Fox", 60},       {"Gray", 58},      {"Rose", 56},      {"Chapman", 54},   {"Hunt", 52},      {"Robertson", 50},
    {"Shaw", 48},      {"Reynolds", 46},  {"Lloyd", 44},     {"Ellis", 42},     {"Richards", 40},  {"Russell", 38},
    {"Wilkinson", 36}, {"Khan", 34},      {"Graham", 32},    {"Stewart", 30},   {"Reid", 28},      {"Murray", 26},
    {"Powell", 24},    {"O'Brien", 22},   {"Smithers", 12},  {"Smithson", 10},  {"Smyth", 8},      {"Smart", 20},
    {"Small", 16},     {"Smalley", 6},    {"Smedley", 6},    {"Sims", 18},      {"Simmons", 22},
};
const char* const TailStarts[] = {"Ash", "Bar",  "Cal", "Dun", "Elm", "Fen", "Gar",  "Hal", "Ing", "Jar",
                                  "Kil", "Lan",  "Mar", "Nor", "Oak", "Pen", "Quin", "Ros", "Sal", "Sam",
                                  "Sel", "Shel", "Sta", "Sum", "Swi", "Tal", "Ux",   "Ver", "Wal", "Yar"};
const char* const TailEnds[] = {"by",  "combe", "den",  "ford", "gate",  "ham",   "hurst", "ington", "kin", "ley",
                                "low", "mer",   "more", "ney",  "ridge", "shaw",  "stead", "ston",   "ter", "thorpe",
                                "ton", "well",  "wick", "win",  "worth", "yates", "field", "land",   "man", "wood"};
const char* const Forenames[] = {
    "John",   "Joan",   "Joanne", "Joseph",   "Josephine", "Joshua",   "Joe",    "Jon",    "Jonathan", "Jordan",
    "James",  "Jack",   "Jane",   "Jennifer", "Jessica",   "Julie",    "Julian", "Mary",   "Margaret", "Michael",
    "David",  "Sarah",  "Susan",  "Peter",    "Paul",      "Patricia", "Robert", "Rachel", "Richard",  "Ruth",
    "Andrew", "Anne",   "Alan",   "Alice",    "Amy",       "Helen",    "Henry",  "Emma",   "Edward",   "Elizabeth",
    "Chris",  "Claire", "Daniel", "Diane",    "George",    "Grace",    "Ian",    "Karen",  "Kevin",    "Laura",
    "Linda",  "Mark",   "Nicola", "Oliver",   "Rebecca",   "Simon",    "Sophie", "Thomas", "William",  "Zoe"};

// The SQLite file's folder and the PostgreSQL database's connection, made once and filled once.
struct BenchDatabases
{
    QTemporaryDir folder;
    RecordingNotifier notifier;
    QString sqlite;
    QString postgres;
    QString postgresProblem;
};

// One visitor as the seeding writes it.
struct SeedRow
{
    QString surname;
    QString forename;
    QString company;
    bool photo = false;
};

std::vector<SeedRow> SeedRows()
{
    std::vector<QString> surnames;
    std::vector<double> weights;
    double common = 0;
    for (const auto& surname : CommonSurnames) {
        surnames.push_back(QString::fromLatin1(surname.name));
        weights.push_back(surname.share);
        common += surname.share;
    }
    // The tail shares what the common names leave of 100,000, evenly.
    const int tailNames = int(std::size(TailStarts) * std::size(TailEnds));
    for (const char* start : TailStarts)
        for (const char* end : TailEnds) {
            surnames.push_back(QString::fromLatin1(start) + QString::fromLatin1(end));
            weights.push_back((100000 - common) / tailNames);
        }
    std::mt19937 random(20261217);
    std::discrete_distribution<int> pickSurname(weights.begin(), weights.end());
    std::uniform_int_distribution<int> pickForename(0, int(std::size(Forenames)) - 1);
    std::uniform_int_distribution<int> pickCompany(1, 5000);
    std::vector<SeedRow> rows(Visitors);
    for (int i = 0; i < Visitors; ++i) {
        rows[i] = {surnames[pickSurname(random)], QString::fromLatin1(Forenames[pickForename(random)]),
                   QStringLiteral("Company %1").arg(pickCompany(random)), i % 10 == 0};
    }
    return rows;
}

void Check(bool ok, const QSqlQuery& query, const char* what)
{
    if (!ok)
        qFatal("Seeding the visitors failed (%s): %s", what, qPrintable(query.lastError().text()));
}

// A stored photo's worth of bytes for every tenth visitor.
const QByteArray Photo(1500, '\xff');

// SQLite: one transaction of prepared inserts.
void SeedSqlite(DatabaseConnection& connection, const std::vector<SeedRow>& rows)
{
    QSqlQuery query(connection.Database());
    Check(query.exec(QStringLiteral("PRAGMA cache_size = -400000")), query, "cache");
    Check(query.exec(QStringLiteral("BEGIN")), query, "begin");
    Check(query.prepare(QStringLiteral("INSERT INTO Visitor (Name, Surname, Forename, Company, Image) "
                                       "VALUES (?, ?, ?, ?, ?)")),
          query, "prepare");
    for (const SeedRow& row : rows) {
        query.bindValue(0, row.surname + u'!' + row.forename);
        query.bindValue(1, row.surname);
        query.bindValue(2, row.forename);
        query.bindValue(3, row.company);
        query.bindValue(4, row.photo ? QVariant(Photo) : QVariant(QMetaType(QMetaType::QByteArray)));
        Check(query.exec(), query, "insert");
    }
    Check(query.exec(QStringLiteral("COMMIT")), query, "commit");
}

// An array literal of texts, every element quoted.
QString TextArray(const std::vector<SeedRow>& rows, size_t from, size_t to, QString SeedRow::*field)
{
    QString array = QStringLiteral("{");
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            array += u',';
        array += u'"' +
                 QString(rows[i].*field).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
                 u'"';
    }
    return array + u'}';
}

// PostgreSQL: one transaction of inserts of 100,000 rows each, the rows passed as bound arrays.
void SeedPostgres(DatabaseConnection& connection, const std::vector<SeedRow>& rows)
{
    QSqlQuery query(connection.Database());
    Check(query.exec(QStringLiteral("BEGIN")), query, "begin");
    Check(query.prepare(QStringLiteral(
              "INSERT INTO Visitor (Name, Surname, Forename, Company, Image) "
              "SELECT r.s || '!' || r.f, r.s, r.f, r.c, CASE WHEN r.p THEN decode(repeat('ff', 1500), 'hex') END "
              "FROM unnest(CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS boolean[])) "
              "AS r(s, f, c, p)")),
          query, "prepare");
    constexpr size_t Batch = 100000;
    for (size_t from = 0; from < rows.size(); from += Batch) {
        const size_t to = std::min(rows.size(), from + Batch);
        QString photos = QStringLiteral("{");
        for (size_t i = from; i < to; ++i)
            photos += QLatin1String(i > from ? "," : "") + QLatin1String(rows[i].photo ? "t" : "f");
        query.bindValue(0, TextArray(rows, from, to, &SeedRow::surname));
        query.bindValue(1, TextArray(rows, from, to, &SeedRow::forename));
        query.bindValue(2, TextArray(rows, from, to, &SeedRow::company));
        query.bindValue(3, photos + u'}');
        Check(query.exec(), query, "insert");
    }
    Check(query.exec(QStringLiteral("COMMIT")), query, "commit");
    // As autovacuum would soon after a load of this size.
    Check(query.exec(QStringLiteral("ANALYZE Visitor")), query, "analyze");
}

void CreateDatabase(const QString& connectionString)
{
    DatabaseConnection creation(connectionString);
    StringList script;
    if (!script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql")))
        qFatal("createdatabase.sql is missing beside the benchmark");
    if (!ScriptRunner().ExecuteScript(creation, script, false))
        qFatal("The benchmark's database could not be made");
}

BenchDatabases& Databases()
{
    static BenchDatabases* databases = [] {
        auto* made = new BenchDatabases;
        Notifier::SetCurrent(&made->notifier);
        const std::vector<SeedRow> rows = SeedRows();

        made->sqlite = QStringLiteral("Driver=SQLite;Database=") +
                       ConnectionInfo::QuoteValue(made->folder.filePath(QStringLiteral("visitors.db"))) + u';';
        CreateDatabase(made->sqlite);
        {
            DatabaseConnection connection(made->sqlite);
            SeedSqlite(connection, rows);
        }

        const QString host = qEnvironmentVariable("LBX_TEST_PG_HOST");
        const QString port = qEnvironmentVariable("LBX_TEST_PG_PORT");
        const QString user = qEnvironmentVariable("LBX_TEST_PG_USER");
        const QString database = qEnvironmentVariable("LBX_TEST_PG_DATABASE");
        if (host.isEmpty() || port.isEmpty() || user.isEmpty() || database.isEmpty()) {
            made->postgresProblem = QStringLiteral("no PostgreSQL server: run under tools/with-postgres");
            return made;
        }
        ConnectionInfo info;
        info.SetConnectionType(ConnectionInfo::PostgreSql);
        info.SourceName = host;
        info.Username = user;
        info.ExtraParams.Add(QStringLiteral("Port"), Variant(port));
        info.ExtraParams.Add(QStringLiteral("Database"), Variant(database));
        {
            DatabaseConnection admin(info.ConnectionString());
            admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS lbx_bench_visitors WITH (FORCE)"));
            admin.ExecuteText(QStringLiteral("CREATE DATABASE lbx_bench_visitors TEMPLATE template0"));
        }
        info.ExtraParams.SetValueByKey(QStringLiteral("Database"), Variant(QStringLiteral("lbx_bench_visitors")));
        made->postgres = info.ConnectionString();
        CreateDatabase(made->postgres);
        DatabaseConnection connection(made->postgres);
        SeedPostgres(connection, rows);
        return made;
    }();
    return *databases;
}

enum class Way
{
    Raw,
    ThroughDBQuery,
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

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return values[at];
}

// The raw cases' figures, for the ratio of the through-DBQuery cases, by engine and keystroke.
QHash<QString, std::pair<double, double>>& RawFigures()
{
    static QHash<QString, std::pair<double, double>> figures;
    return figures;
}

void Search(benchmark::State& state, bool postgres, Way way, const Keystroke& keystroke)
{
    BenchDatabases& databases = Databases();
    if (postgres && databases.postgres.isEmpty()) {
        state.SkipWithError(qPrintable(databases.postgresProblem));
        return;
    }
    const QString connectionString = postgres ? databases.postgres : databases.sqlite;
    const QString surname = QString::fromLatin1(keystroke.surname);
    const QString forename = QString::fromLatin1(keystroke.forename);
    const QString key =
        (postgres ? QStringLiteral("pg ") : QStringLiteral("sqlite ")) + QString::fromLatin1(keystroke.typed);

    std::vector<double> times;
    times.reserve(Calls);
    int rowsRead = 0;
    const auto timed = [&](auto call) {
        const auto start = std::chrono::steady_clock::now();
        rowsRead = call();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };

    if (way == Way::Raw) {
        DatabaseConnection connection(connectionString);
        const CompiledStatement search = CompiledSearch(connection);
        QList<QVariant> values;
        for (int index : search.parameterIndexes)
            values << (index == 0 ? surname : forename);
        state.SetLabel(IndexUsed(connection, search, values).toStdString());
        QSqlQuery query(connection.Database());
        // As the procedure asks for every call, once for all.
        if (postgres)
            query.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
        query.setForwardOnly(true);
        query.prepare(search.sql);
        for (auto _ : state) {
            timed([&] {
                for (int i = 0; i < values.size(); ++i)
                    query.bindValue(i, values.at(i));
                query.exec();
                int rows = 0;
                for (; query.next(); ++rows) {
                    benchmark::DoNotOptimize(query.value(0).toInt());
                    benchmark::DoNotOptimize(query.value(1).toString());
                    benchmark::DoNotOptimize(query.value(2).toString());
                    benchmark::DoNotOptimize(query.value(3).toString());
                }
                query.finish();
                return rows;
            });
        }
    } else {
        LbxDatabase& database = LbxDatabase::Instance();
        database.Init(connectionString);
        for (auto _ : state) {
            timed([&] {
                DBQuery query = database.CreateQuery(QStringLiteral("FindVisitor"));
                query.AddStringParameter(QStringLiteral("@Surname"), surname, 50);
                query.AddStringParameter(QStringLiteral("@Forename"), forename, 50);
                const std::shared_ptr<RecordSet> found = query.OpenQuery();
                int rows = 0;
                for (; found && !found->AtEnd(); found->MoveNext(), ++rows) {
                    benchmark::DoNotOptimize(found->Field(QStringLiteral("Id")).ToLong());
                    benchmark::DoNotOptimize(found->Field(QStringLiteral("Name")).ToText());
                    benchmark::DoNotOptimize(found->Field(QStringLiteral("ImgLen")).ToText());
                    benchmark::DoNotOptimize(found->Field(QStringLiteral("Company")).ToText());
                }
                return rows;
            });
        }
        database.Shutdown();
    }

    const double p50 = Percentile(times, 0.50);
    const double p95 = Percentile(times, 0.95);
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["rows"] = rowsRead;
    if (way == Way::Raw) {
        RawFigures().insert(key, {p50, p95});
    } else if (const auto raw = RawFigures().constFind(key); raw != RawFigures().constEnd()) {
        state.counters["ratio_p50"] = p50 / raw->first;
        state.counters["ratio_p95"] = p95 / raw->second;
    }
}

// Per engine and keystroke the raw case first, so that the through-DBQuery case finds its figures.
[[maybe_unused]] const bool Registered = [] {
    for (const bool postgres : {false, true}) {
        for (const Keystroke& keystroke : Keystrokes) {
            for (const Way way : {Way::Raw, Way::ThroughDBQuery}) {
                const std::string name = std::string("FindVisitor/") + (postgres ? "PostgreSQL/" : "SQLite/") +
                                         (way == Way::Raw ? "Raw/" : "DBQuery/") + '"' + keystroke.typed + '"';
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [postgres, way, &keystroke](benchmark::State& state) { Search(state, postgres, way, keystroke); })
                    ->Iterations(Calls)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

} // namespace

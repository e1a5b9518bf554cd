// The reports window's day report over a year's worth of a busy site: 1,000,000 visits in 1,000
// days by 100,000 visitors to 2,000 members of staff, of five visitor types, on an SQLite file and
// on the PostgreSQL test server (under tools/with-postgres), and the month report from that day on.
// Each case reads every field of every row, through the procedure layer (DBQuery on
// ReportWindowRange) and through a raw prepared QSqlQuery of the same SQL in turn, for every type
// and for one. The first run on each engine prints the plan of the query.
#include "bench/BenchDeskDatabase.h"
#include "bench/PairedTimes.h"
#include "database/ConnectionInfo.h"
#include "database/DBQuery.h"
#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"

#include <QApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int Visits = 1000000;
constexpr int Days = 1000;
constexpr int Visitors = 100000;
constexpr int Staff = 2000;
constexpr int Types = 5;
// The day reported: the middle one of the thousand.
const QDate FirstDay(2024, 1, 1);
const QDate ReportDay = FirstDay.addDays(Days / 2);

const char* const Columns[] = {"Id",      "Login",  "Logout",    "VisitorID", "Name",
                               "Company", "HostID", "StaffName", "Dept",      "Comments"};

// The report day's start (0) or end (1) as the procedure layer binds a date on both engines.
QString DayText(int days)
{
    return SqlDialect::DateText(DateSerial::FromDate(ReportDay.addDays(days)));
}

// The statement of ReportWindowRange with the placeholders that the procedure layer gives each engine.
QString RawSql(bool postgres)
{
    const QString date = postgres ? QStringLiteral("CAST(? AS TIMESTAMP(3))") : QStringLiteral("?");
    const QString type = postgres ? QStringLiteral("CAST(? AS INTEGER)") : QStringLiteral("?");
    return QStringLiteral(
               "SELECT Id, Login, Logout, VisitorID, Name, Company, HostID, StaffName, Dept, Comments "
               "FROM ReportWindowVisit WHERE Login >= %1 AND Login < %1 AND (%2 IS NULL OR VisitorType = %2) "
               "ORDER BY Login, Id")
        .arg(date, type);
}

// Rows of the visitors, the staff, the types and the visits, one every 86.4 seconds from the first
// day on, each engine with its own way of adding seconds to a moment. The visitor and host of a
// visit are spread by multiplying; taking the remainder first keeps the products inside
// PostgreSQL's 32-bit integers.
QStringList FillStatements(bool postgres)
{
    const QString series =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const QString login =
        postgres ? QStringLiteral("TIMESTAMP '2024-01-01 00:00:00' + (i * 86.4) * INTERVAL '1 second'")
                 : QStringLiteral(
                       "strftime('%Y-%m-%d %H:%M:%f', '2024-01-01 00:00:00', '+' || (i * 864 / 10) || ' seconds')");
    const QString logout =
        postgres ? QStringLiteral("TIMESTAMP '2024-01-01 01:00:00' + (i * 86.4) * INTERVAL '1 second'")
                 : QStringLiteral(
                       "strftime('%Y-%m-%d %H:%M:%f', '2024-01-01 01:00:00', '+' || (i * 864 / 10) || ' seconds')");
    return {
        series.arg(Types) + QStringLiteral("INSERT INTO VisitorTypes (Name) SELECT 'Type ' || i FROM n"),
        series.arg(Visitors) +
            QStringLiteral("INSERT INTO Visitor (Name, Company) SELECT 'Surname' || i || '!Forename', "
                           "'Company ' || (i % 997) FROM n"),
        series.arg(Staff) +
            QStringLiteral(
                "INSERT INTO Staff (Name, Dept) SELECT 'Host' || i || '!Member', 'Dept ' || (i % 40) FROM n"),
        series.arg(Visits) +
            QStringLiteral(
                "INSERT INTO Visit (VisitorId, HostId, VisitorType, VisitorName, Login, Expires, SiteCodeIn, "
                "UserIn, Comments, Logout, SiteCodeOut, UserOut) "
                "SELECT ((i % %1) * 7919) % %1 + 1, ((i % %2) * 104729) % %2 + 1, i % %3 + 1, 'Surname' || i || "
                "'!Forename', "
                "%4, %5, 1, 1, 'Comment ' || (i % 50), %5, 1, 1 FROM n")
                .arg(Visitors)
                .arg(Staff)
                .arg(Types)
                .arg(login, logout),
        QStringLiteral("ANALYZE"),
    };
}

QString PostgresConnectionString(const QString& database)
{
    ConnectionInfo info;
    info.SetConnectionType(ConnectionInfo::PostgreSql);
    info.SourceName = qEnvironmentVariable("LBX_TEST_PG_HOST");
    info.Username = qEnvironmentVariable("LBX_TEST_PG_USER");
    info.ExtraParams.Add(QStringLiteral("Port"), Variant(qEnvironmentVariable("LBX_TEST_PG_PORT")));
    info.ExtraParams.Add(QStringLiteral("Database"), Variant(database));
    return info.ConnectionString();
}

// The engine's desk database with the visits, made once; empty when the PostgreSQL server is not
// there.
QString BenchDatabase(bool postgres)
{
    static std::map<bool, QString> made;
    if (made.count(postgres))
        return made[postgres];
    MakeBenchApplication<QApplication>("reports_bench");
    static RecordingNotifier notifier;
    Notifier::SetCurrent(&notifier);
    static QTemporaryDir folder;
    QString connectionString;
    if (!postgres) {
        connectionString = QStringLiteral("Driver=SQLite;Database=") + folder.filePath(QStringLiteral("visits.db"));
    } else {
        if (qEnvironmentVariable("LBX_TEST_PG_HOST").isEmpty())
            return made[postgres] = QString();
        DatabaseConnection admin(PostgresConnectionString(qEnvironmentVariable("LBX_TEST_PG_DATABASE")));
        admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS lbx_reports_bench"));
        admin.ExecuteText(QStringLiteral("CREATE DATABASE lbx_reports_bench"));
        connectionString = PostgresConnectionString(QStringLiteral("lbx_reports_bench"));
    }
    {
        DatabaseConnection creation(connectionString);
        StringList script;
        script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
        if (!ScriptRunner().ExecuteScript(creation, script, false))
            qFatal("The benchmark's database could not be made: %s", qPrintable(notifier.Shown()));
        // A million rows take longer than the desk's own limit on one statement.
        if (postgres)
            creation.ExecuteText(QStringLiteral("SET statement_timeout = 0"));
        for (const QString& statement : FillStatements(postgres))
            creation.ExecuteText(statement);
        // How the engine runs the day report, for the record.
        // PostgreSQL prepares no EXPLAIN, so there the benchmark's own constants stand in the text.
        const QStringList values{QLatin1Char('\'') + DayText(0) + QLatin1Char('\''),
                                 QLatin1Char('\'') + DayText(1) + QLatin1Char('\''), QStringLiteral("2"),
                                 QStringLiteral("2")};
        QString sql =
            (postgres ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + RawSql(postgres);
        QSqlQuery plan(creation.Database());
        if (postgres) {
            for (const QString& value : values)
                sql.replace(sql.indexOf(QLatin1Char('?')), 1, value);
        } else {
            plan.prepare(sql);
            for (const QString& value : values)
                plan.addBindValue(value.startsWith(QLatin1Char('\'')) ? QVariant(value.mid(1, value.size() - 2))
                                                                      : QVariant(value.toInt()));
        }
        if (!(postgres ? plan.exec(sql) : plan.exec()))
            qFatal("The plan could not be read: %s", qPrintable(plan.lastError().text()));
        std::fprintf(stderr, "Plan of the day report on %s:\n", postgres ? "PostgreSQL" : "SQLite");
        while (plan.next())
            std::fprintf(stderr, "  %s\n", qPrintable(plan.value(plan.record().count() - 1).toString()));
    }
    return made[postgres] = connectionString;
}

void Connect(benchmark::State& state, bool postgres, bool& ready)
{
    const QString connectionString = BenchDatabase(postgres);
    ready = !connectionString.isEmpty();
    if (!ready) {
        state.SkipWithError("the PostgreSQL server is not there: run under tools/with-postgres");
        return;
    }
    LbxDatabase::Instance().Init(connectionString);
}

// The report of `days` days from the report day, of every type or of one, its raw query and the
// procedure layer run alternately (PairedTimes), every field of every row read on both sides.
void Report(benchmark::State& state, bool postgres, bool oneType, int days)
{
    bool ready = false;
    Connect(state, postgres, ready);
    if (!ready)
        return;
    QStringList names;
    for (const char* column : Columns)
        names << QString::fromLatin1(column);
    QSqlQuery raw(LbxDatabase::Instance().dbConn()->Database());
    raw.setForwardOnly(true);
    if (!raw.prepare(RawSql(postgres))) {
        state.SkipWithError(raw.lastError().text().toStdString().c_str());
        return;
    }
    qint64 rows = 0;
    PairedTimes times;
    times.Run(
        state,
        [&] {
            raw.addBindValue(DayText(0));
            raw.addBindValue(DayText(days));
            // The type goes to both of its places in the statement.
            const QVariant type = oneType ? QVariant(2) : QVariant(QMetaType(QMetaType::Int));
            raw.addBindValue(type);
            raw.addBindValue(type);
            if (!raw.exec()) {
                state.SkipWithError(raw.lastError().text().toStdString().c_str());
                return;
            }
            while (raw.next()) {
                for (int column = 0; column < int(std::size(Columns)); ++column)
                    benchmark::DoNotOptimize(raw.value(column).toString());
            }
            raw.finish();
        },
        [&] {
            DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("ReportWindowRange"));
            query.AddDateParameter(QStringLiteral("@From"), DateSerial::FromDate(ReportDay));
            query.AddDateParameter(QStringLiteral("@To"), DateSerial::FromDate(ReportDay.addDays(days)));
            if (oneType)
                query.AddIntParameter(QStringLiteral("@VType"), 2);
            rows = 0;
            for (const std::shared_ptr<RecordSet> rs = query.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext()) {
                for (const QString& name : names)
                    benchmark::DoNotOptimize(rs->Field(name).ToText());
                ++rows;
            }
        });
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK_CAPTURE(Report, SQLite_Day_AllTypes, false, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Report, SQLite_Day_OneType, false, true, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Report, SQLite_Month_AllTypes, false, false, 30)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK_CAPTURE(Report, PostgreSQL_Day_AllTypes, true, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Report, PostgreSQL_Day_OneType, true, true, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Report, PostgreSQL_Month_AllTypes, true, false, 30)->Unit(benchmark::kMillisecond)->Iterations(9);

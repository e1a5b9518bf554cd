// What one month change of the diary window costs with 300 entries in the two months it moves
// between: the 42 days' look-ups and the month grid's layout and drawing, on an SQLite desk
// database and on a scratch database of the PostgreSQL server of tools/with-postgres.
#include "bench/BenchDeskDatabase.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "diary/DiaryItemMonth.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Entries = 300;

const QString EntryRows = QStringLiteral(
    "INSERT INTO DiaryItems (Title, Description, Priority, Period, TimeFrom, TimeTo) "
    "SELECT 'Entry ' || i, 'Description of entry ' || i, i % 3, %1, '09:00', '09:30' "
    "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT i FROM n) AS t");

// The connection string of a desk database with the entries, or empty without a server.
QString BenchDatabase(bool postgres)
{
    static QTemporaryDir folder;
    QString connectionString;
    if (!postgres) {
        // The benchmark library calls the benchmark more than once: each call starts afresh.
        QFile::remove(folder.filePath(QStringLiteral("diary.db")));
        connectionString = QStringLiteral("Driver=SQLite;Database=") + folder.filePath(QStringLiteral("diary.db"));
    } else {
        const QString server = BenchPostgresConnectionString(qEnvironmentVariable("LBX_TEST_PG_DATABASE"));
        if (server.isEmpty())
            return QString();
        DatabaseConnection admin(server);
        admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS lbx_diary_bench"));
        admin.ExecuteText(QStringLiteral("CREATE DATABASE lbx_diary_bench"));
        connectionString = BenchPostgresConnectionString(QStringLiteral("lbx_diary_bench"));
    }
    DatabaseConnection connection(connectionString);
    StringList script;
    script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
    ScriptRunner().ExecuteScript(connection, script, false);
    // Half the entries in each of the two months, spread over their days.
    for (int day = 1; day <= 30; ++day) {
        for (const char* month : {"03", "04"}) {
            const QString period =
                QStringLiteral("'2007-%1-%2 00:00:00'").arg(QString::fromLatin1(month)).arg(day, 2, 10, QChar(u'0'));
            connection.ExecuteText(
                EntryRows.arg(postgres ? QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(period) : period)
                    .arg(Entries / 60));
        }
    }
    return connectionString;
}

void ChangeMonth(benchmark::State& state, bool postgres)
{
    MakeBenchApplication<QApplication>("diary_bench");
    static RecordingNotifier notifier;
    Notifier::SetCurrent(&notifier);
    const QString connectionString = BenchDatabase(postgres);
    if (connectionString.isEmpty()) {
        state.SkipWithError("the PostgreSQL server is not there: run under tools/with-postgres");
        return;
    }
    // The creation's own note ("Database Created") is not a failure of the month change.
    notifier.Clear();
    LbxDatabase::Instance().Init(connectionString);
    {
        DiaryItemMonth month;
        auto theme = std::make_shared<DiaryTheme>();
        theme->InitByName(DiaryTheme::DefaultName);
        month.ApplyTheme(theme, false);
        month.resize(1100, 700);
        QImage surface(month.size(), QImage::Format_RGB32);
        bool april = false;
        int tiles = 0;
        for (auto _ : state) {
            april = !april;
            month.LoadByDate(QDateTime(QDate(2007, april ? 4 : 3, 1), QTime(0, 0)), true);
            month.Redraw();
            month.render(&surface);
            benchmark::DoNotOptimize(surface.constBits());
            tiles = 0;
            for (int i = 0; i < DiaryItemMonthModel::Cells; ++i)
                tiles += month.Model().Cell(i).Count();
        }
        state.counters["entries in the grid"] = tiles;
    }
    LbxDatabase::Instance().Shutdown();
    if (!notifier.Messages().empty())
        state.SkipWithError(notifier.Messages().front().text.toStdString().c_str());
    if (postgres) {
        DatabaseConnection admin(BenchPostgresConnectionString(qEnvironmentVariable("LBX_TEST_PG_DATABASE")));
        admin.ExecuteText(QStringLiteral("DROP DATABASE IF EXISTS lbx_diary_bench"));
    }
}
BENCHMARK_CAPTURE(ChangeMonth, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeMonth, PostgreSQL, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

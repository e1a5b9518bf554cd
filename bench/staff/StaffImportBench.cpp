// The staff import of a CSV file of 10,000 members (name, department, telephone, e-mail) on SQLite
// and on the PostgreSQL server of tools/with-postgres, beside the sqlite3 shell's own CSV import
// of the same file into a plain table, as the measure of what reading and storing the rows costs.
#include "bench/staff/StaffCsvText.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"
#include "staff/StaffCsvImport.h"
#include "tests/database/DatabaseFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

constexpr int Members = 10000;

class NoProgress : public StaffCsvImport::Progress
{
public:
    void Show(qint32) override {}
    bool TakeStopRequest() override { return false; }
};

QString CsvText()
{
    return StaffCsvText(Members);
}

void MakeApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "staff_import_bench";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

void Import(benchmark::State& state, Engine engine)
{
    MakeApplication();
    RecordingNotifier notifier;
    ScopedNotifier use(notifier);
    ScratchDatabase database(engine);
    if (!database.Ready()) {
        state.SkipWithError(qPrintable(database.Problem()));
        return;
    }
    {
        DatabaseConnection creation(database.ConnectionString());
        StringList script;
        script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
        if (!ScriptRunner().ExecuteScript(creation, script, false)) {
            state.SkipWithError("the database could not be made");
            return;
        }
    }
    LbxDatabase::Instance().Init(database.ConnectionString());
    StaffCsvImport import(CsvText());
    const QList<StaffCsvImport::Field> mapping{StaffCsvImport::Field::Name, StaffCsvImport::Field::Department,
                                               StaffCsvImport::Field::Telephone, StaffCsvImport::Field::Email};
    NoProgress progress;
    for (auto _ : state) {
        const StaffCsvImport::Result result = import.Run(mapping, false, progress);
        if (!result.ok || result.count != Members)
            state.SkipWithError(qPrintable(result.problem));
        state.PauseTiming();
        LbxDatabase::Instance().dbConn()->ExecuteText(QStringLiteral("DELETE FROM Staff"));
        state.ResumeTiming();
    }
    LbxDatabase::Instance().Shutdown();
}

void SqliteShellImport(benchmark::State& state)
{
    MakeApplication();
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("staff.csv"));
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.write(CsvText().toUtf8());
    file.close();
    int run = 0;
    for (auto _ : state) {
        const QString db = folder.filePath(QStringLiteral("plain%1.db").arg(++run));
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".import --csv ") + csv + QStringLiteral(" Staff")});
        if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

} // namespace

BENCHMARK_CAPTURE(Import, Sqlite, Engine::Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Import, Postgres, Engine::Postgres)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteShellImport)->Unit(benchmark::kMillisecond)->Iterations(3);

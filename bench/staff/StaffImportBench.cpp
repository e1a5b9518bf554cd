// The staff import of a CSV file of 10,000 members (name, department, telephone, e-mail), each
// side by side with its anchor, run alternately (PairedTimes):
// - SQLite: the whole import process (staff_import_process), and the import alone in this process,
//   against staff_import_anchor, a C program that does the same inserts into the same schema and
//   file with the same pragmas;
// - PostgreSQL (the server of tools/with-postgres): the import against psql's \copy of the same
//   rows, with the columns the import fills, into the same table.
#include "bench/PairedTimes.h"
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
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

constexpr int Members = 10000;
constexpr int Pairs = 9;

class NoProgress : public StaffCsvImport::Progress
{
public:
    void Show(qint32) override {}
    bool TakeStopRequest() override { return false; }
};

const QList<StaffCsvImport::Field> Mapping{StaffCsvImport::Field::Name, StaffCsvImport::Field::Department,
                                           StaffCsvImport::Field::Telephone, StaffCsvImport::Field::Email};

void MakeApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "staff_import_bench";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

bool Write(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

bool MakeDesk(const QString& connectionString)
{
    DatabaseConnection creation(connectionString);
    StringList script;
    script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql"));
    return ScriptRunner().ExecuteScript(creation, script, false);
}

// Runs a program of the build (or one found on the path) to its end; False when it failed.
bool RunProgram(const QString& program, const QStringList& arguments, QString* problem = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ok =
        process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && problem != nullptr)
        *problem = QString::fromUtf8(process.readAllStandardError());
    return ok;
}

// The anchor program and the import in this process on the connection, alternately; the rows
// the import stored are deleted again, untimed, after each pair.
void PairWithImport(benchmark::State& state, const QString& connectionString, const QString& anchor,
                    const QStringList& anchorArguments)
{
    LbxDatabase::Instance().Init(connectionString);
    StaffCsvImport import(StaffCsvText(Members));
    NoProgress progress;
    QString problem;
    PairedTimes times;
    times.Run(
        state,
        [&] {
            if (!RunProgram(anchor, anchorArguments, &problem))
                state.SkipWithError(qPrintable(QStringLiteral("the anchor failed: ") + problem));
        },
        [&] {
            const StaffCsvImport::Result result = import.Run(Mapping, false, progress);
            if (!result.ok || result.count != Members)
                state.SkipWithError(qPrintable(result.problem));
        },
        [&] { LbxDatabase::Instance().dbConn()->ExecuteText(QStringLiteral("DELETE FROM Staff")); });
    LbxDatabase::Instance().Shutdown();
}

void SqliteImport(benchmark::State& state)
{
    MakeApplication();
    RecordingNotifier notifier;
    ScopedNotifier use(notifier);
    QTemporaryDir folder;
    const QString desk = folder.filePath(QStringLiteral("desk.db"));
    const QString csv = folder.filePath(QStringLiteral("staff.csv"));
    if (!MakeDesk(QStringLiteral("Driver=SQLite;Database=") + desk) || !Write(csv, StaffCsvText(Members))) {
        state.SkipWithError("the desk database or the file could not be made");
        return;
    }
    const QString bin = QCoreApplication::applicationDirPath();
    QString problem;
    PairedTimes times;
    times.Run(
        state,
        [&] {
            if (!RunProgram(bin + QStringLiteral("/staff_import_anchor"), {desk, csv}, &problem))
                state.SkipWithError(qPrintable(QStringLiteral("the anchor failed: ") + problem));
        },
        [&] {
            if (!RunProgram(bin + QStringLiteral("/staff_import_process"), {desk, csv}, &problem))
                state.SkipWithError(qPrintable(QStringLiteral("the import failed: ") + problem));
        });
}

// The import alone, in this process, on a desk file beside the anchor's process on a copy of the
// same file: what the import itself costs, without the start of a Qt program.
void SqliteImportInProcess(benchmark::State& state)
{
    MakeApplication();
    RecordingNotifier notifier;
    ScopedNotifier use(notifier);
    QTemporaryDir folder;
    const QString desk = folder.filePath(QStringLiteral("desk.db"));
    const QString ours = folder.filePath(QStringLiteral("ours.db"));
    const QString csv = folder.filePath(QStringLiteral("staff.csv"));
    if (!MakeDesk(QStringLiteral("Driver=SQLite;Database=") + desk) || !QFile::copy(desk, ours) ||
        !Write(csv, StaffCsvText(Members))) {
        state.SkipWithError("the desk database or the file could not be made");
        return;
    }
    const QString anchor = QCoreApplication::applicationDirPath() + QStringLiteral("/staff_import_anchor");
    PairWithImport(state, QStringLiteral("Driver=SQLite;Database=") + ours, anchor, {desk, csv});
}

// The rows as the import stores them, for \copy: CreateStaff's columns that the file fills.
QString CopyText()
{
    QString text;
    for (int k = 1; k <= Members; ++k)
        text += QStringLiteral("Member%1!Pat,m%1@example.com,Dept%2,0%3,Member%1,Pat,2026-01-01 10:00:00.000\n")
                    .arg(k)
                    .arg(k % 40)
                    .arg(1000000 + k);
    return text;
}

void PostgresImport(benchmark::State& state)
{
    MakeApplication();
    RecordingNotifier notifier;
    ScopedNotifier use(notifier);
    ScratchDatabase database(Engine::Postgres);
    const QString psql = QStandardPaths::findExecutable(
        QStringLiteral("psql"), {QStringLiteral("/usr/lib/postgresql/15/bin"), QStringLiteral("/usr/bin")});
    if (!database.Ready() || psql.isEmpty()) {
        state.SkipWithError(database.Ready() ? "psql is not installed" : qPrintable(database.Problem()));
        return;
    }
    if (!MakeDesk(database.ConnectionString())) {
        state.SkipWithError("the database could not be made");
        return;
    }
    QTemporaryDir folder;
    const QString copyFile = folder.filePath(QStringLiteral("staff.txt"));
    Write(copyFile, CopyText());
    const QStringList psqlArguments{
        QStringLiteral("-X"),
        QStringLiteral("-q"),
        QStringLiteral("-h"),
        qEnvironmentVariable("LBX_TEST_PG_HOST"),
        QStringLiteral("-p"),
        qEnvironmentVariable("LBX_TEST_PG_PORT"),
        QStringLiteral("-U"),
        qEnvironmentVariable("LBX_TEST_PG_USER"),
        QStringLiteral("-d"),
        database.PostgresDatabaseName(),
        QStringLiteral("-c"),
        QStringLiteral("\\copy Staff (Name, Email, Dept, Tel, Surname, Forename, Edited) FROM '%1' WITH (FORMAT csv)")
            .arg(copyFile)};

    PairWithImport(state, database.ConnectionString(), psql, psqlArguments);
}

} // namespace

BENCHMARK(SqliteImport)->Unit(benchmark::kMillisecond)->Iterations(Pairs);
BENCHMARK(SqliteImportInProcess)->Unit(benchmark::kMillisecond)->Iterations(Pairs);
BENCHMARK(PostgresImport)->Unit(benchmark::kMillisecond)->Iterations(Pairs);

// The time from the main window's creation to a signed-on operator, as a receptionist waits for
// it each morning: the whole start-up on an SQLite database of 100,000 visitors with a year of
// their visits, the operator's account having no password (so no window waits for typing).
#include "database/DatabaseConnection.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "database/ScriptRunner.h"
#include "foundation/LbxError.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "visitors/LobbrixState.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Visitors = 100000;

// The settings and the database of a set-up reception PC, made once for all runs.
class BenchDesk
{
public:
    // Built on the first call, which must come after main has made the QApplication, because the
    // constructor looks for createdatabase.sql beside the executable. Later calls return the same
    // desk, so the costly fill happens once per process.
    static BenchDesk& Get()
    {
        static BenchDesk desk;
        return desk;
    }

    QString LockFolder() const { return m_folder.filePath(QStringLiteral("run")); }

private:
    BenchDesk()
    {
        Notifier::SetCurrent(&m_notifier);
        // Both variables are set before the first Registry call below, so that settings are looked
        // up under the temporary folder and not in the user's own configuration.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("user"))));
        qputenv("LBX_MACHINE_CONFIG", QFile::encodeName(m_folder.filePath(QStringLiteral("machine"))));
        QDir(m_folder.path()).mkpath(QStringLiteral("run"));
        Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));

        const QString connectionString =
            QStringLiteral("Driver=SQLite;Database=") + m_folder.filePath(QStringLiteral("lobrx.db"));
        {
            // The inner block closes this connection before the program-wide database opens the
            // same file.
            DatabaseConnection connection(connectionString);
            StringList script;
            // A script that is missing or fails throws out of the constructor. Neither the
            // benchmark nor main catches it, so the program ends instead of timing a half-made
            // desk.
            if (!script.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/createdatabase.sql")))
                throw LbxError(LbxError::FileNotFound, QStringLiteral("createdatabase.sql"));
            if (!ScriptRunner().ExecuteScript(connection, script, false))
                throw LbxError(LbxError::InvalidCall, QStringLiteral("createdatabase.sql failed"));
            // Visitor i gets one visit, i % 365 days back: visitor 364 signed in 364 days ago, 365
            // today and 366 yesterday. The visits refer to visitors by number, so they rely on the
            // new table numbering its rows from 1.
            connection.ExecuteBatch(QStringLiteral(
                "INSERT INTO Locations (Name) VALUES ('Front Gate');"
                "INSERT INTO Users (Name, Supervisor) VALUES ('Reception', FALSE);"
                "INSERT INTO Staff (Name, Surname, Forename) VALUES ('Host!Harry', 'Host', 'Harry');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO Visitor (Name, Surname, Forename, Company, Type) "
                "SELECT 'Visitor' || i || '!Vic', 'Visitor' || i, 'Vic', 'Company ' || (i % 500), i % 5 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO Visit (VisitorId, HostId, VisitorName, Login, Logout, Expires, SiteCodeIn, SiteCodeOut, "
                "UserIn, UserOut) SELECT i, 1, 'Visitor' || i || '!Vic', datetime('now', '-' || (i % 365) || ' days'), "
                "datetime('now', '-' || (i % 365) || ' days', '+2 hours'), datetime('now'), 1, 1, 1, 1 FROM n"));
        }
        // The timed loop hands the start-up only a lock folder, so the connection string has to be
        // in the settings beforehand.
        Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                                 connectionString);
        Registry::SaveString(QStringLiteral("General"), QStringLiteral("LastRunAt"), QStringLiteral("01/03/2024"));
        LbxDatabase::Instance().Init(connectionString);
        LbxAdminDatabase admin;
        admin.Init(LbxDatabase::Instance());
        admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Bench Ltd"));
        // Leaves the program-wide database closed, as the end of each completed iteration does, so
        // the first run starts like the later ones.
        LbxDatabase::Instance().Shutdown();
    }

    RecordingNotifier m_notifier;
    QTemporaryDir m_folder;
};

void StartupToSignedOnMainWindow(benchmark::State& state)
{
    // Fetched before the loop, which keeps the making of the database out of the measured time.
    BenchDesk& desk = BenchDesk::Get();
    for (auto _ : state) {
        LobbrixState::Program().Reset();
        MainWindow window;
        window.show();
        LobbrixStartup::Services services;
        services.lockFolder = desk.LockFolder();
        LobbrixStartup startup(window, services);
        if (startup.Load() != LobbrixStartup::Outcome::SignedOn) {
            state.SkipWithError("the start-up did not sign the operator on");
            break;
        }
        // Closing the window and the database is not part of the wait being measured.
        state.PauseTiming();
        window.close();
        LbxDatabase::Instance().Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToSignedOnMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen while QApplication is constructed, so this must come first. A value
    // already in the environment is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

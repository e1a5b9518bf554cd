// The built program, started as a user starts it on a desk that has been set up (a stored
// connection to an SQLite database with a company and an operator without a password, so that
// the operator signs on without the window), and then asked to end as a session ends it: it
// shuts down as File > Exit does and returns 0, never crashing on its way out.
#include "FrontDeskTest.h"

#include "database/LbxAdminDatabase.h"
#include "foundation/Registry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

const QString LastRunAt = QStringLiteral("LastRunAt");
const QString General = QStringLiteral("General");

class LobbrixProgramTest : public FrontDeskTest
{
};

TEST_P(LobbrixProgramTest, StartsSignsOnAndEndsWithStatusZero)
{
    AddUser(QStringLiteral("Clerk"));
    LbxAdminDatabase admin;
    admin.Init(Db());
    admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Acme Ltd"));
    Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                             m_database->ConnectionString());
    Registry::SaveString(General, LastRunAt, QStringLiteral("01/03/2024"));
    Db().Shutdown();

    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The single-instance lock lives there: a desk of its own, whatever else runs.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(LOBBRIX_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    // The start-up writes the time of this start just before the operator signs on.
    QElapsedTimer waited;
    waited.start();
    while (Registry::GetString(General, LastRunAt, QString()) == QStringLiteral("01/03/2024") &&
           program.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    ASSERT_NE(Registry::GetString(General, LastRunAt, QString()), QStringLiteral("01/03/2024"));

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(60000);
    const std::string output = program.readAll().toStdString();
    ASSERT_TRUE(ended) << output;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(program.exitCode(), 0) << output;
    // The shut-down of File > Exit ran: the window's placement is kept.
    EXPECT_GT(Registry::GetLong(QStringLiteral("Main-Window"), QStringLiteral("Width"), 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LobbrixProgramTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace

// The built program, started as a user starts it on a desk that has been set up (a stored
// connection to an SQLite database with a company), and then asked to end as a session ends it
// (SIGTERM): signed on, at the sign-on window or still in its start-up, it ends within a few
// seconds with status 0, never crashing on its way out and leaving nothing half-saved.
#include "FrontDeskTest.h"

#include "database/LbxAdminDatabase.h"
#include "foundation/Registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

const QString LastRunAt = QStringLiteral("LastRunAt");
const QString General = QStringLiteral("General");
const QString EarlierRun = QStringLiteral("01/03/2024");

class LobbrixProgramTest : public FrontDeskTest
{
protected:
    // A desk of the site: its database holds a company, its connection is stored and, unless it
    // runs for the first time, it has run before.
    void SetUpDesk(bool firstRun)
    {
        LbxAdminDatabase admin;
        admin.Init(Db());
        admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Acme Ltd"));
        Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                                 m_database->ConnectionString());
        if (!firstRun)
            Registry::SaveString(General, LastRunAt, EarlierRun);
        Db().Shutdown();
    }

    void Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The single-instance lock lives there: a desk of its own, whatever else runs.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(QStringLiteral(LOBBRIX_PROGRAM), {});
        ASSERT_TRUE(m_program.waitForStarted(10000)) << m_program.errorString().toStdString();
    }

    // Waits until the condition holds while the program runs.
    void WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && m_program.state() == QProcess::Running && waited.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_EQ(m_program.state(), QProcess::Running) << m_program.readAll().toStdString();
        ASSERT_TRUE(condition());
    }

    // True once the program handles SIGTERM itself (its handler is installed).
    bool CatchesTerminate()
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_program.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
        }
        return false;
    }

    // Sends SIGTERM and expects the program to end by itself within five seconds, with status 0.
    void TerminateAndExpectAnOrderlyEnd()
    {
        QElapsedTimer took;
        took.start();
        ::kill(static_cast<pid_t>(m_program.processId()), SIGTERM);
        const bool ended = m_program.waitForFinished(20000);
        const std::string output = m_program.readAll().toStdString();
        ASSERT_TRUE(ended) << output;
        EXPECT_LT(took.elapsed(), 5000) << output;
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(m_program.exitCode(), 0) << output;
    }

    bool StartUpWroteItsRun() { return Registry::GetString(General, LastRunAt, QString()) != EarlierRun; }

    QTemporaryDir m_runtime;
    QProcess m_program;
};

TEST_P(LobbrixProgramTest, StartsSignsOnAndEndsWithStatusZero)
{
    AddUser(QStringLiteral("Clerk"));
    SetUpDesk(false);
    Start();
    // The start-up writes the time of this start just before the operator signs on.
    WaitFor([this] { return StartUpWroteItsRun(); });
    QThread::msleep(300);
    TerminateAndExpectAnOrderlyEnd();
    // The shut-down of File > Exit ran: the window's placement is kept.
    EXPECT_GT(Registry::GetLong(QStringLiteral("Main-Window"), QStringLiteral("Width"), 0), 0);
}

TEST_P(LobbrixProgramTest, TheSignOnWindowIsCancelledAndTheProgramEnds)
{
    AddUser(QStringLiteral("Clerk"), QStringLiteral("Clerk-pass"));
    SetUpDesk(false);
    Start();
    WaitFor([this] { return StartUpWroteItsRun(); });
    // The sign-on window asks for the password now.
    QThread::msleep(500);
    TerminateAndExpectAnOrderlyEnd();
}

TEST_P(LobbrixProgramTest, AWindowOfTheStartUpIsCancelledAndTheStartUpStops)
{
    // A first run opens the connection window before the database.
    SetUpDesk(true);
    Start();
    WaitFor([this] { return CatchesTerminate(); });
    QThread::msleep(500);
    TerminateAndExpectAnOrderlyEnd();
    EXPECT_TRUE(Registry::GetString(General, LastRunAt, QString()).isEmpty()) << "the start-up did not finish";
}

INSTANTIATE_TEST_SUITE_P(Engines, LobbrixProgramTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace

// Closing the running copies of the application before its installer runs, without holding up the
// event loop of the window that waits.
#include "launcher/KillApplication.h"
#include "UpdateSite.h"
#include "launcher/InstanceClosing.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

struct ClosingResult
{
    QList<pid_t> stillRunning;
    int timerTicks = 0; // of a 20 ms timer while the closing ran
};

ClosingResult CloseAll(const QString& programFileName,
                       const InstanceClosing::Timing& timing = InstanceClosing::Timing())
{
    InstanceClosing closing;
    std::optional<QList<pid_t>> left;
    QObject::connect(&closing, &InstanceClosing::Ended, [&](const QList<pid_t>& running) { left = running; });
    ClosingResult result;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++result.timerTicks; });
    ticker.start(20);
    closing.Start(programFileName, timing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.has_value(); }, 20000));
    result.stillRunning = left.value_or(QList<pid_t>{-1});
    return result;
}

} // namespace

TEST(KillApplicationTest, WithNoCopyRunningClosingEndsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(CloseAll(QStringLiteral("no-such-program-here")).stillRunning.isEmpty());
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(KillApplicationTest, CopiesInAnyFolderAndLetterCaseAllCloseOnRequest)
{
    UpdateSite site;
    QTemporaryDir other;
    QProcess* first = site.StartCopy(site.AppPath());
    QProcess* second = site.StartCopy(other.filePath(site.AppExe().toUpper()));
    EXPECT_EQ(KillApplication::FindProcessesByExe(QStringLiteral(" ") + site.AppExe() + QStringLiteral(" ")).size(), 2);
    EXPECT_TRUE(CloseAll(site.AppExe()).stillRunning.isEmpty());
    for (QProcess* copy : {first, second}) {
        // The closing waited in the event loop, which may have seen the copy end already.
        ASSERT_TRUE(QTest::qWaitFor([&] { return copy->state() == QProcess::NotRunning; }, 5000));
        EXPECT_EQ(copy->exitStatus(), QProcess::CrashExit); // ended by the signal, as asked
    }
    EXPECT_TRUE(KillApplication::FindProcessesByExe(site.AppExe()).isEmpty());
}

TEST(KillApplicationTest, ACopyThatIgnoresTheRequestEndsTheClosingAtTheLimitWithoutHoldingUpTheOthers)
{
    UpdateSite site;
    QTemporaryDir other;
    QProcess* stubborn = site.StartCopy(site.AppPath(), true);
    QProcess* willing = site.StartCopy(other.filePath(site.AppExe()));
    QElapsedTimer timer;
    timer.start();
    const ClosingResult result = CloseAll(site.AppExe(), {50ms, 600ms});
    EXPECT_EQ(result.stillRunning, QList<pid_t>{pid_t(stubborn->processId())});
    EXPECT_GE(timer.elapsed(), 600);
    EXPECT_LT(timer.elapsed(), 3000);
    // The wait ran in the event loop: timers went on firing all along.
    EXPECT_GE(result.timerTicks, 600 / 20 / 2);
    EXPECT_EQ(KillApplication::ProgramFileOf(pid_t(stubborn->processId())),
              QFileInfo(site.AppPath()).canonicalFilePath());
    EXPECT_TRUE(QTest::qWaitFor([&] { return willing->state() == QProcess::NotRunning; }, 5000));
    EXPECT_EQ(stubborn->state(), QProcess::Running); // never ended by force
}

TEST(KillApplicationTest, ACopyWhoseProgramFileWasReplacedIsStillFound)
{
    UpdateSite site;
    QProcess* copy = site.StartCopy(site.AppPath());
    QFile::remove(site.AppPath());
    EXPECT_EQ(KillApplication::FindProcessesByExe(site.AppExe()), QList<pid_t>{pid_t(copy->processId())});
}

TEST(KillApplicationTest, OnlyThisUsersCopiesAreAsked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a process of another user needs a test run as root";
    // The same program file for both users, so that only the owner tells the copies apart. (Only
    // looked for: closing would ask every copy of the program of this user on the computer.)
    const QString program = QStringLiteral("/bin/sleep");
    QProcess theirs;
    theirs.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(127);
    });
    theirs.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(theirs.waitForStarted(5000)) << theirs.errorString().toStdString();
    QProcess ours;
    ours.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(ours.waitForStarted(5000));
    // Each has left the forked test program for the program file by now.
    QTest::qWait(200);

    const QList<pid_t> found = KillApplication::FindProcessesByExe(QStringLiteral("sleep"));
    EXPECT_TRUE(found.contains(pid_t(ours.processId())));
    EXPECT_FALSE(found.contains(pid_t(theirs.processId())));
    for (QProcess* copy : {&theirs, &ours}) {
        copy->kill();
        copy->waitForFinished(5000);
    }
}

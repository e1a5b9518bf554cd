// Closing the running copies of the application before its installer runs.
#include "launcher/KillApplication.h"
#include "UpdateSite.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(KillApplicationTest, WithNoCopyRunningClosingEndsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(KillApplication::CloseAllInstances(QStringLiteral("no-such-program-here")));
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(KillApplicationTest, CopiesInAnyFolderAndLetterCaseAllCloseOnRequest)
{
    UpdateSite site;
    QTemporaryDir other;
    QProcess* first = site.StartCopy(site.AppPath());
    QProcess* second = site.StartCopy(other.filePath(site.AppExe().toUpper()));
    EXPECT_EQ(KillApplication::FindProcessesByExe(QStringLiteral(" ") + site.AppExe() + QStringLiteral(" ")).size(), 2);
    EXPECT_TRUE(KillApplication::CloseAllInstances(site.AppExe()));
    for (QProcess* copy : {first, second}) {
        ASSERT_TRUE(copy->waitForFinished(5000));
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
    EXPECT_FALSE(KillApplication::CloseAllInstances(site.AppExe(), {50ms, 600ms}));
    EXPECT_GE(timer.elapsed(), 600);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(willing->waitForFinished(5000));
    EXPECT_EQ(stubborn->state(), QProcess::Running); // never ended by force
}

TEST(KillApplicationTest, ACopyWhoseProgramFileWasReplacedIsStillFound)
{
    UpdateSite site;
    QProcess* copy = site.StartCopy(site.AppPath());
    QFile::remove(site.AppPath());
    EXPECT_EQ(KillApplication::FindProcessesByExe(site.AppExe()), QList<pid_t>{pid_t(copy->processId())});
}

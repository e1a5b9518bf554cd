// "Edit Pass Layout" starts the designer built beside this program, even when the designer's
// stored AppPath names a copy that is gone; the started designer writes its own path back.
#include "foundation/ProgramValues.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "shell/LbxBASShell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Starts the real designer as a separate process and follows it through the AppPath setting and
// its entry under /proc. The stale path is written under the designer's settings root, before the
// root changes to the main program's. From then on StoredAppPath reads it by its full key, and
// Running tells whether the process is alive.
const QString BrinlayGeneral = QStringLiteral("Software\\Qor\\Brinlay\\General");

QString StoredAppPath()
{
    return Registry::GetStringAbs(BrinlayGeneral, QStringLiteral("AppPath"), QString());
}

// Running and not a zombie: a detached program's parent here may never reap it.
bool Running(qint64 processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    // The process name stands in parentheses and may itself hold a parenthesis or a space, so the
    // last one counts. In "12 (a) b) S 1" the state letter S is two places after it.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

TEST(DesignerStartTest, StartsTheBuiltDesignerOverAStaleAppPath)
{
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("AppPath"),
                                     QStringLiteral("/opt/gone/brinlay")));
    Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
    RecordingNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    const QString program = QFileInfo(QStringLiteral(BRINLAY_PROGRAM)).absoluteFilePath();
    const QString folder = ProgramValues::ProgramFolder();
    ProgramValues::SetProgramFolder(QFileInfo(program).absolutePath());

    EXPECT_EQ(LbxBAS::DesignerProgramFile(), program);
    const qint64 processId = LbxBAS::EditLayoutInDesigner(QStringLiteral("/nowhere/pass.bnl"));
    // Put back before the assertion, which returns on failure and would leave the changed folder
    // behind.
    ProgramValues::SetProgramFolder(folder);
    ASSERT_GT(processId, 0) << notifier.Shown().toStdString();

    QElapsedTimer waited;
    waited.start();
    // Ends on success, when the designer dies early, or after 60 seconds.
    while (StoredAppPath() != program && Running(processId) && waited.elapsed() < 60000) {
        QThread::msleep(50);
    }
    EXPECT_EQ(StoredAppPath(), program);
    EXPECT_TRUE(Running(processId));

    ::kill(static_cast<pid_t>(processId), SIGTERM);
    waited.restart();
    while (Running(processId) && waited.elapsed() < 30000) {
        QThread::msleep(50);
    }
    EXPECT_FALSE(Running(processId));
    EXPECT_TRUE(notifier.Messages().empty()) << notifier.Shown().toStdString();
}

} // namespace

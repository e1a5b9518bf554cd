// The program the launcher tests start. As "--install <arguments>" it is the update's installer:
// it writes its arguments and the number of copies of the application still running into
// installer.txt of $FENNICK_TEST_RECORD and stores $FENNICK_TEST_NEW_VERSION as the machine-wide
// Version of $FENNICK_TEST_APP. Otherwise it is the application: it adds a line naming its own
// program file to app.log there, and its current folder to folder.log, and, with $FENNICK_TEST_WAIT set, runs until it
// is asked to close (or ignores the request too, with $FENNICK_TEST_IGNORE_TERM), at most 20 seconds.
#include "foundation/Registry.h"
#include "launcher/KillApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <unistd.h>

namespace {

void Append(const QString& name, const QByteArray& text)
{
    QFile file(qEnvironmentVariable("FENNICK_TEST_RECORD") + u'/' + name);
    if (file.open(QIODevice::Append))
        file.write(text);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("--install")) {
        QByteArray record;
        for (const QString& argument : arguments.mid(1))
            record += "arg:" + argument.toUtf8() + '\n';
        const auto running = KillApplication::FindProcessesByExe(qEnvironmentVariable("FENNICK_TEST_APP_EXE"));
        record += "running:" + QByteArray::number(running.size()) + '\n';
        Append(QStringLiteral("installer.txt"), record);
        Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\") + qEnvironmentVariable("FENNICK_TEST_APP") +
                                     QStringLiteral("\\General"),
                                 QStringLiteral("Version"), qEnvironmentVariable("FENNICK_TEST_NEW_VERSION"));
        return 0;
    }
    Append(QStringLiteral("folder.log"), QFile::encodeName(QDir::currentPath()) + '\n');
    Append(QStringLiteral("app.log"),
           "started " + QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()) + '\n');
    if (qEnvironmentVariableIsEmpty("FENNICK_TEST_WAIT"))
        return 0;
    if (!qEnvironmentVariableIsEmpty("FENNICK_TEST_IGNORE_TERM"))
        signal(SIGTERM, SIG_IGN);
    // Ready: the test may now ask it to close.
    Append(QStringLiteral("ready.log"), QByteArray::number(getpid()) + '\n');
    for (int i = 0; i < 200; ++i)
        usleep(100000);
    return 0;
}

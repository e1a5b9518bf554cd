#include "launcher/KillApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace KillApplication {

namespace {

// The program file of a process: the link's target, without the " (deleted)" that the system
// adds when the file was replaced or removed since the process started. Empty when unreadable.
QString ProgramFileOf(pid_t pid)
{
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

// True when the process runs as this user: the copies of other users at the same computer are
// theirs to close, even when Fennick could signal them.
bool IsOwnProcess(pid_t pid)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(QStringLiteral("/proc/%1").arg(pid)).constData(), &info) == 0 &&
           info.st_uid == ::geteuid();
}

} // namespace

QList<pid_t> FindProcessesByExe(const QString& programFileName)
{
    const QString wanted = programFileName.trimmed();
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const pid_t pid = pid_t(entry.toInt(&isNumber));
        if (!isNumber || pid == getpid() || !IsOwnProcess(pid))
            continue;
        const QString program = ProgramFileOf(pid);
        if (!program.isEmpty() && QFileInfo(program).fileName().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(pid);
    }
    return found;
}

bool CloseAllInstances(const QString& programFileName, const Timing& timing)
{
    const auto start = std::chrono::steady_clock::now();
    QSet<pid_t> asked;
    for (;;) {
        const QList<pid_t> running = FindProcessesByExe(programFileName);
        if (running.isEmpty())
            return true;
        if (std::chrono::steady_clock::now() - start >= timing.limit)
            return false;
        // Each copy is asked once; one that ignores the request must not keep the others from it.
        for (const pid_t pid : running) {
            if (!asked.contains(pid) && kill(pid, SIGTERM) == 0)
                asked.insert(pid);
        }
        QThread::msleep(quint64(timing.pause.count()));
    }
}

} // namespace KillApplication

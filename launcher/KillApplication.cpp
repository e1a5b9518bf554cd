#include "launcher/KillApplication.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace KillApplication {

namespace {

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

// The link's target, without the " (deleted)" that the system adds when the file was replaced or
// removed since the process started.
QString ProgramFileOf(pid_t pid)
{
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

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

bool AskToClose(pid_t pid)
{
    return kill(pid, SIGTERM) == 0;
}

} // namespace KillApplication

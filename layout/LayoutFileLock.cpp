#include "layout/LayoutFileLock.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The error number of a file that cannot be used: "Path/File access error".
constexpr int FileAccessError = 75;

LbxError CannotLock(const QString& path, int error)
{
    return LbxError(FileAccessError, QStringLiteral("The layout \"%1\" cannot be locked: %2")
                                         .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// Waits for a write lock of the whole file, retrying when a signal interrupts the wait.
int WaitForLock(int descriptor, int command)
{
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    int result = 0;
    do {
        result = ::fcntl(descriptor, command, &whole);
    } while (result == -1 && errno == EINTR);
    return result == -1 ? errno : 0;
}

} // namespace

LayoutFileLock::LayoutFileLock(const QString& layoutPath)
{
    const std::optional<QString> local = RUtils::LocalFilePath(layoutPath);
    if (!local || local->isEmpty())
        throw CannotLock(layoutPath, ENOENT);
    const QByteArray lockPath = QFile::encodeName(LockPath(*local));
    // Readable and writable by every user the folder lets in, so that desks signed in under other
    // accounts lock the same file.
    m_descriptor = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_descriptor == -1)
        throw CannotLock(layoutPath, errno);
    int error = WaitForLock(m_descriptor, F_OFD_SETLKW);
    // A system without open-file-description locks still has process-wide record locks.
    if (error == EINVAL)
        error = WaitForLock(m_descriptor, F_SETLKW);
    if (error != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
        throw CannotLock(layoutPath, error);
    }
}

LayoutFileLock::~LayoutFileLock()
{
    // Closing the file lets the lock go.
    if (m_descriptor != -1)
        ::close(m_descriptor);
}

QString LayoutFileLock::LockPath(const QString& layoutPath)
{
    return layoutPath + QStringLiteral(".lock");
}

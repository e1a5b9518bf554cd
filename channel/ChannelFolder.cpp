#include "channel/ChannelFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ChannelFolder {

namespace {

void Say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// A folder opened by its name inside another (or the current folder), never through a link, and
// sound only when it is a folder of this user open to nobody else.
class FolderHandle
{
public:
    FolderHandle(int parent, const QByteArray& name)
        : fd(parent == AT_FDCWD || parent >= 0
                 ? ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                 : -1)
    {}
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsSound() const
    {
        struct stat info
        {
        };
        return fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
               (info.st_mode & 0077) == 0;
    }

    const int fd;
};

} // namespace

QString DefaultPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("qor-channel"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("qor-channel-%1").arg(geteuid()));
}

bool Prepare(const QString& path, QString* reason)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        Say(reason, QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    struct stat info
    {
    };
    if (::lstat(native.constData(), &info) != 0) {
        Say(reason, QStringLiteral("cannot examine %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        Say(reason, QStringLiteral("%1 is not a folder (or is a link)").arg(path));
        return false;
    }
    if (info.st_uid != geteuid()) {
        Say(reason, QStringLiteral("%1 belongs to another user").arg(path));
        return false;
    }
    if ((info.st_mode & 0077) != 0) {
        Say(reason, QStringLiteral("%1 is open to other users (mode %2)").arg(path).arg(info.st_mode & 0777, 0, 8));
        return false;
    }
    return true;
}

QString PicturesPath(const QString& channelFolder)
{
    return QDir(channelFolder).filePath(QStringLiteral("pictures"));
}

std::optional<QString> PictureTarget(const QString& channelFolder, const QString& requestedPath)
{
    const QString pictures = PicturesPath(channelFolder);
    if (!Prepare(channelFolder) || !Prepare(pictures))
        return std::nullopt;
    const QString folder = QFileInfo(pictures).canonicalFilePath();
    const QFileInfo requested(requestedPath);
    const QString name = requested.fileName();
    if (!requested.isAbsolute() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    // The folder the path names, with every link and ".." resolved, must be the pictures folder.
    if (QFileInfo(requested.absolutePath()).canonicalFilePath() != folder)
        return std::nullopt;
    const QString target = QDir(folder).filePath(name);
    // An existing entry is replaced only when it is a plain file: never through a link.
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return std::nullopt;
    return target;
}

bool WritePicture(const QString& channelFolder, const QString& requestedPath, const QImage& image)
{
    if (image.isNull())
        return false;
    const std::optional<QString> target = PictureTarget(channelFolder, requestedPath);
    if (!target)
        return false;
    // From here on the pictures folder is reached only through a handle opened once, never again by
    // its path: a folder swapped for a link meanwhile is never written through.
    const FolderHandle channel(AT_FDCWD, QFile::encodeName(channelFolder));
    const FolderHandle pictures(channel.fd, QByteArrayLiteral("pictures"));
    if (!channel.IsSound() || !pictures.IsSound())
        return false;
    // The folder that the requested path names must be the very folder held.
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(pictures.fd, &held) != 0 ||
        ::stat(QFile::encodeName(QFileInfo(*target).absolutePath()).constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return false;

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG"))
        return false;
    const QByteArray name = QFile::encodeName(QFileInfo(*target).fileName());
    const QByteArray temporary =
        '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate()) + ".part";
    const int out =
        ::openat(pictures.fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    qsizetype written = 0;
    while (written < jpeg.size()) {
        const ssize_t step = ::write(out, jpeg.constData() + written, size_t(jpeg.size() - written));
        if (step <= 0)
            break;
        written += step;
    }
    const bool whole = written == jpeg.size() && ::fsync(out) == 0;
    const bool closed = ::close(out) == 0;
    // The target is replaced only when it is a plain file; the rename replaces a link itself and
    // never follows one.
    struct stat existing
    {
    };
    const bool replaceable = ::fstatat(pictures.fd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) != 0
                                 ? errno == ENOENT
                                 : S_ISREG(existing.st_mode);
    if (!whole || !closed || !replaceable ||
        ::renameat(pictures.fd, temporary.constData(), pictures.fd, name.constData()) != 0) {
        ::unlinkat(pictures.fd, temporary.constData(), 0);
        return false;
    }
    return true;
}

} // namespace ChannelFolder

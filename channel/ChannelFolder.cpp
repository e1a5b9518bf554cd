#include "channel/ChannelFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ChannelFolder {

namespace {

void Say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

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
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "JPEG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ChannelFolder

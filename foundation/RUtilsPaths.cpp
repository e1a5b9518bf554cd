#include "foundation/RUtilsPaths.h"

#include "foundation/LbxError.h"
#include "foundation/UTILFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString g_tempFolder;

bool IsSeparator(QChar character)
{
    return character == u'\\' || character == u'/';
}

// True when the folder at the path is a real folder (not a link) of this user that nobody else
// can enter; a folder of ours with looser rights is tightened.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info = {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        return false;
    }
    if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0) {
        return false;
    }
    return true;
}

// "<temp>/lbx-temp-<uid>", or, when someone else holds that name, a fresh folder of a random name.
// A system temporary folder that does not exist ($TMPDIR naming a folder not made yet) is made,
// private to the user; one that cannot be made is named in the error.
QString MakePrivateTempFolder()
{
    // Qt names no temporary folder at all (an empty path) while $TMPDIR names a missing one.
    const QString named = qEnvironmentVariable("TMPDIR");
    if (!named.isEmpty() && !QFileInfo(named).isDir()) {
        if (!QDir().mkpath(named) || !QFileInfo(named).isDir() ||
            chmod(QFile::encodeName(named).constData(), 0700) != 0)
            throw LbxError(LbxError::PathNotFound,
                           QStringLiteral("The temporary folder %1 does not exist and cannot be made.").arg(named));
    }
    const QString system = QDir::tempPath();
    const QString base = system + QStringLiteral("/lbx-temp-") + QString::number(getuid());
    const QByteArray fixed = QFile::encodeName(base);
    if ((mkdir(fixed.constData(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(fixed)) {
        return base + u'/';
    }
    QByteArray pattern = fixed + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
        return QFile::decodeName(pattern) + u'/';
    }
    throw LbxError(LbxError::PathNotFound, QStringLiteral("No temporary folder can be made in %1: %2")
                                               .arg(system, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

namespace RUtils {

void SplitPath(const QString& path, QString& folder, QString& fileName)
{
    qsizetype split = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path.at(i))) {
            split = i;
            break;
        }
    }
    if (split < 0) {
        split = path.lastIndexOf(u':');
    }
    folder = path.left(split + 1);
    fileName = path.mid(split + 1);
}

QString FolderOf(const QString& path)
{
    QString folder;
    QString fileName;
    SplitPath(path, folder, fileName);
    return folder;
}

QString FileNameOf(const QString& path)
{
    QString folder;
    QString fileName;
    SplitPath(path, folder, fileName);
    return fileName;
}

QString ExtensionOf(const QString& path)
{
    const QString fileName = FileNameOf(path);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QString JoinPath(const QString& folder, const QString& fileName)
{
    QString result = folder;
    UTIL::EnsureTrailingBackslash(result);
    return result + fileName;
}

void InitTempFolder()
{
    g_tempFolder = MakePrivateTempFolder();
}

QString TempFilePath(const QString& fileName)
{
    if (g_tempFolder.isEmpty()) {
        InitTempFolder();
    }
    return g_tempFolder + fileName;
}

std::optional<QString> LocalFilePath(const QString& path)
{
    const bool drive = path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter() && path.at(0).unicode() < 128;
    if (drive || path.startsWith(QStringLiteral("\\\\"))) {
        return std::nullopt;
    }
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

} // namespace RUtils

/*
 * Looks up a picture by name in a folder and copies pictures between folders, turning stored paths
 * into local ones before it lists a directory or copies.
 */
#include "rendering/PictureFiles.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/UTILFiles.h"

#include <QDir>
#include <QFile>

namespace PictureFiles {

QString FindInFolder(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QString exact = RUtils::JoinPath(folder, fileName);
    if (UTIL::FileExists(exact))
        return exact;
    // An empty folder is listed as the current directory, but the result is still joined to the
    // folder as the caller gave it.
    const std::optional<QString> local = RUtils::LocalFilePath(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!local || local->isEmpty())
        return QString();
    const QStringList names = QDir(*local).entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return RUtils::JoinPath(folder, name);
    }
    return QString();
}

bool CopyIntoFolder(const QString& source, const QString& folder, QString& target)
{
    QString sourceFolder;
    QString fileName;
    RUtils::SplitPath(source, sourceFolder, fileName);
    // This compares spellings only. If the same folder is written another way, the existence check
    // below still keeps the picture from being copied onto itself.
    if (sourceFolder.compare(folder, Qt::CaseInsensitive) == 0)
        return false;
    const QString destination = folder + fileName;
    if (UTIL::FileExists(destination))
        return false;
    const std::optional<QString> from = RUtils::LocalFilePath(source);
    const std::optional<QString> to = RUtils::LocalFilePath(destination);
    QFile file(from.value_or(QString()));
    if (!from || !to || from->isEmpty() || to->isEmpty() || !file.copy(*to))
        throw LbxError(LbxError::FileNotFound,
                       file.errorString().isEmpty() ? QStringLiteral("File not found") : file.errorString());
    // Set only once the copy has succeeded, so a return of false or an exception leaves the
    // caller's target as it was.
    target = destination;
    return true;
}

} // namespace PictureFiles

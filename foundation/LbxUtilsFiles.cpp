/*
 * Creates folders and writes text files after translating the program's paths to local ones.
 * WriteTextFile relies on EnsureFolderExists for the target folder and gives up silently at the
 * first step that fails.
 */
#include "foundation/LbxUtilsFiles.h"

#include "foundation/RUtilsPaths.h"
#include "foundation/UTILFiles.h"
#include "foundation/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace LbxUtils {

bool EnsureFolderExists(QString& folder)
{
    UTIL::EnsureTrailingBackslash(folder);
    const std::optional<QString> local = RUtils::LocalFilePath(folder);
    if (!local) {
        return false;
    }
    return QDir().mkpath(*local) && QFileInfo(*local).isDir();
}

void WriteTextFile(const QString& path, const QString& text)
{
    QString folder = RUtils::FolderOf(path);
    if (!EnsureFolderExists(folder)) {
        return;
    }
    const std::optional<QString> local = RUtils::LocalFilePath(path);
    if (!local || RUtils::FileNameOf(path).isEmpty()) {
        return;
    }
    // The bytes go to a temporary file until commit() renames it over the target; every earlier
    // return leaves the target untouched.
    QSaveFile file(*local);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    // Encoded up front so that the count from write() is compared with bytes, not characters.
    const QByteArray bytes = Windows1252::Encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

} // namespace LbxUtils

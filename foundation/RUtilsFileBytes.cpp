/*
 * Turns a stored path into a local one and reads that file whole, with errors naming the path as
 * the caller gave it.
 */
#include "foundation/RUtilsFileBytes.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"

#include <QFile>

namespace RUtils {

QByteArray ReadFileBytes(const QString& path)
{
    const std::optional<QString> local = LocalFilePath(path);
    if (!local || local->isEmpty()) {
        throw LbxError(LbxError::PathNotFound, QStringLiteral("Path not found: ") + path);
    }
    QFile file(*local);
    if (!file.open(QIODevice::ReadOnly)) {
        throw LbxError(LbxError::FileNotFound, QStringLiteral("File not found: ") + path);
    }
    QByteArray bytes = file.readAll();
    // readAll returns no bytes for an empty file and for a failed read alike; only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError) {
        throw LbxError(LbxError::FileNotFound, QStringLiteral("Cannot read the file: ") + path);
    }
    return bytes;
}

} // namespace RUtils

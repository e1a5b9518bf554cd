/*
 * Builds the paths of the shop's download folders and writes files there through a temporary file
 * that replaces the target on commit.
 */
#include "consumables/ConsumablesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Consumables {

QString ConsumablesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Qor/Consumables/");
}

QString TemplatesFolder()
{
    return ConsumablesFolder() + QStringLiteral("Templates/");
}

bool WriteShopFile(const QString& path, const QByteArray& bytes)
{
    // A failure here is not checked, because opening the file then fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // A short write skips the commit, and QSaveFile then drops the temporary file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace Consumables

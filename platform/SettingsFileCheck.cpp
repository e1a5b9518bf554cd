/*
 * Opens and parses the hive file afresh to find out why it cannot be used, and words the answer
 * for the operator.
 */
#include "platform/SettingsFileCheck.h"

#include "platform/SettingsHive.h"

#include <QFile>
#include <QFileInfo>

namespace SettingsFileCheck {

std::optional<QString> Problem(const QString& file)
{
    QFile hive(file);
    if (!hive.exists())
        return std::nullopt;
    if (!hive.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings file %1 cannot be read (%2). It has been left as it is; the settings "
                              "in it are not used until it can be read.")
            .arg(file, hive.errorString());
    // Blank content parses as an empty hive, so a file of no bytes is not reported as damaged.
    if (!SettingsHive::Parse(hive.readAll()))
        return QStringLiteral("The settings file %1 is damaged. It has been left as it is; the settings in it are "
                              "not used until it is mended or moved away.")
            .arg(file);
    return std::nullopt;
}

QString SaveFailure(const QString& file)
{
    // A fault of the file itself is named first; the folder is blamed only when the file reads
    // well or is missing.
    if (const std::optional<QString> problem = Problem(file))
        return *problem;
    return QStringLiteral("The settings cannot be saved in %1: the folder %2 cannot be written (or the disk is full).")
        .arg(file, QFileInfo(file).absolutePath());
}

} // namespace SettingsFileCheck

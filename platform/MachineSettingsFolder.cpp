/*
 * Resolves the variable's folder against the current one and writes the result back to the
 * environment.
 */
#include "platform/MachineSettingsFolder.h"

#include <QDir>
#include <QFile>

namespace MachineSettingsFolder {

QString OfEnvironment()
{
    const QString folder = qEnvironmentVariable(Variable);
    // An unset variable must stay empty here, since resolving it would give the current folder.
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

void Settle()
{
    const QString folder = OfEnvironment();
    if (!folder.isEmpty() && folder != qEnvironmentVariable(Variable))
        qputenv(Variable, QFile::encodeName(folder));
}

} // namespace MachineSettingsFolder

/*
 * Forwards both calls to ConnectionDialogModel, so that the default path and the connection string
 * are defined in one place.
 */
#include "shell/EmbeddedConnectionSetup.h"

#include "database/ConnectionDialogModel.h"

QString EmbeddedConnectionSetup::DefaultDatabasePath()
{
    return ConnectionDialogModel::DefaultDatabasePath();
}

QString EmbeddedConnectionSetup::ConnectionStringFor(const QString& databasePath)
{
    return ConnectionDialogModel::ConnectionStringFor(databasePath);
}

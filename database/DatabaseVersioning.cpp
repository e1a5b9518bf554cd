#include "database/DatabaseVersioning.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseHost.h"
#include "database/ErrorLogging.h"
#include "database/ScriptRunner.h"
#include "database/StaffCarRegProcedures.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"

namespace {

// The schema version this program needs.
constexpr qint16 RequiredVersion = 1;

void RepairStaffCarReg(DatabaseConnection& connection)
{
    if (connection.ColumnExists(QStringLiteral("Staff"), QStringLiteral("CarReg")))
        return;
    connection.ExecuteBatch(QStringLiteral("ALTER TABLE Staff ADD COLUMN CarReg VARCHAR(8) NULL"));
    for (const QString& batch : StaffCarRegProcedures::Batches())
        connection.ExecuteBatch(batch);
}

qint16 SchemaVersion(DatabaseConnection& connection)
{
    if (!connection.ProcedureExists(QStringLiteral("lbx_SchemaVersion")))
        return 0;
    const QList<std::shared_ptr<RecordSet>> results = connection.RunProcedure(QStringLiteral("lbx_SchemaVersion"), {});
    if (results.isEmpty() || results.last()->AtEnd())
        throw DatabaseErrors::NoCurrentRecordFailure();
    return results.last()->Field(0).ToInteger();
}

void Upgrade(DatabaseConnection& connection)
{
    const QString path = DatabaseHost::ProgramFolder() + QStringLiteral("UpdateDatabase.sql");
    StringList script;
    if (!script.LoadFromFile(path))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("The upgrade script is missing: ") + path);
    ScriptRunner().ExecuteScript(connection, script, true);
}

} // namespace

void DatabaseVersioning(DatabaseConnection& connection)
{
    try {
        RepairStaffCarReg(connection);
        if (SchemaVersion(connection) < RequiredVersion)
            Upgrade(connection);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("DatabaseVersioning"));
    }
}

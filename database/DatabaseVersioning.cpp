#include "database/DatabaseVersioning.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseHost.h"
#include "database/ErrorLogging.h"
#include "database/ScriptRunner.h"
#include "database/SqlDialect.h"
#include "database/StaffCarRegProcedures.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"

namespace {

// The schema version this program needs.
constexpr qint16 RequiredVersion = 3;

// Columns that existing tables gained after their first databases were made, with the stored
// procedures that must be stored again once the column is there.
struct AddedColumn
{
    const char* table;
    const char* column;
    const char* definition;
    QStringList (*procedures)();
};

QStringList NoProcedures()
{
    return {};
}

void AddMissingColumns(DatabaseConnection& connection)
{
    static const AddedColumn columns[] = {
        {"Staff", "CarReg", "VARCHAR(8) NULL", StaffCarRegProcedures::Batches},
        {"Messages", "UserId", "INTEGER NULL", NoProcedures},
        {"Messages", "AckUserId", "INTEGER NULL", NoProcedures},
        {"Appointments", "Comments", "VARCHAR(60) NULL", NoProcedures},
        {"Appointments", "BuildingId", "INTEGER NULL", NoProcedures},
        {"Appointments", "Status", "INTEGER NULL", NoProcedures},
        // The version of an edited record, raised by every save (RecordEditGuard).
        {"Visitor", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
        {"Staff", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
        {"VisitorTypes", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
        {"DiaryItems", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
        {"Appointments", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
        {"DiaryThemes", "RowVersion", "INTEGER NOT NULL DEFAULT 1", NoProcedures},
    };
    for (const AddedColumn& added : columns) {
        const QString table = QString::fromLatin1(added.table);
        const QString column = QString::fromLatin1(added.column);
        // A table that the upgrade script makes gets its columns after the script has run.
        if (!connection.TableExists(table) || connection.ColumnExists(table, column))
            continue;
        connection.ExecuteBatch(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                    .arg(table, column, QString::fromLatin1(added.definition)));
        for (const QString& batch : added.procedures())
            connection.ExecuteBatch(batch);
    }
}

// Procedures that joined schema version 1 after its first databases were made; the upgrade
// script stores them.
bool LacksLaterProcedures(DatabaseConnection& connection)
{
    // One look at the catalog: every start of every program checks these.
    const QSet<QString> stored = connection.ProcedureNames();
    for (const char* name : {"LogPassPrint",
                             "SaveVisitor",
                             "CreateMessage",
                             "OpenMessage",
                             "SaveMessage",
                             "AcknowledgeMessage",
                             "SaveAppointment",
                             "ReportExpectedVisitorsRange",
                             "DeleteOldAppointments",
                             "StaffnotGone",
                             "FindStaff",
                             "OpenBasicReportsAll",
                             "VisitorLastVisit",
                             "GetNextRogue",
                             "ReportExpectedVisitors",
                             "GetNextAppointmentsWithImage",
                             "OpenAppointmentsForVisitor",
                             "FindVisitor",
                             "ReportWindowRange",
                             "ReportWindowCompanyRange",
                             "ReportWindowDeptRange",
                             "ReportWindowVisitorRange",
                             "ReportWindowStaffRange",
                             "ReportWindowLoggedIn",
                             "OpenDiaryByDate",
                             "SaveDiaryThemeItem",
                             "SaveBureauRecord",
                             "DeleteAllStaff",
                             "FindVisitorByName",
                             "FindVisitorByCompany",
                             "OpenVisitLogGroup",
                             "LogoutVisitor",
                             "CreateVisitor",
                             "VisitorNotExcluded",
                             "VisitorSearchDuplicate",
                             "AddAppointmentToGroup",
                             "DeleteAppointmentByGroup",
                             "LoginVisitorFromAppointmentGroup",
                             "VisitorWindow",
                             "VisitorWindowLast100",
                             "VisitorWindowExcluded",
                             "VisitorWindowRecentAdds",
                             "DeleteUnusedVisitorType"}) {
        if (!stored.contains(QString::fromLatin1(name).toLower()))
            return true;
    }
    return false;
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
    // SQLite computes an expression index with the lower() of the connection that wrote the row.
    // Databases made before this program gave SQLite a lower() that folds every letter hold
    // entries folded by SQLite's ASCII-only one, which a search would no longer meet.
    if (connection.Dialect().Engine() == QStringLiteral("SQLITE"))
        connection.ExecuteBatch(QStringLiteral("REINDEX"));
}

} // namespace

bool HasDeskTables(DatabaseConnection& connection)
{
    return connection.TableExists(QStringLiteral("Visitor")) || connection.TableExists(QStringLiteral("Staff"));
}

void DatabaseVersioning(DatabaseConnection& connection)
{
    try {
        // A database without the desk's tables is left as it is: its creation is offered to the
        // operator, and an upgrade of nothing would only fail on each missing table.
        if (!HasDeskTables(connection))
            return;
        AddMissingColumns(connection);
        if (SchemaVersion(connection) < RequiredVersion || LacksLaterProcedures(connection)) {
            Upgrade(connection);
            AddMissingColumns(connection);
        }
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("DatabaseVersioning"));
    }
}

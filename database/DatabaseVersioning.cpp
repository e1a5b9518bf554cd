/*
 * Brings a database up to the schema this program needs, looking before each change so that a
 * current database is only read. DatabaseVersioning drives the steps in order: missing columns are
 * added first, then the version and the procedure names decide whether the upgrade script runs.
 * The helpers report trouble by throwing, and the one catch at the end logs an LbxError from
 * whichever step raised it.
 */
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
constexpr qint16 RequiredVersion = 3;

// Columns that existing tables gained after their first databases were made, with the stored
// procedures that must be stored again once the column is there.
struct AddedColumn
{
    const char* table;
    const char* column;
    const char* definition;
    // A function rather than a list, so that the batches are asked for only when the column was
    // missing.
    QStringList (*procedures)();
};

// Fills the pointer for columns that need no procedure stored again, so that the loop can call it
// without a null test.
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
    };
    for (const AddedColumn& added : columns) {
        const QString table = QString::fromLatin1(added.table);
        const QString column = QString::fromLatin1(added.column);
        if (connection.ColumnExists(table, column))
            continue;
        // The first row gives ALTER TABLE Staff ADD COLUMN CarReg VARCHAR(8) NULL. The definitions
        // all allow NULL, so rows already in the table need no value.
        connection.ExecuteBatch(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                    .arg(table, column, QString::fromLatin1(added.definition)));
        // Must follow the ALTER TABLE, because these procedures use the new column.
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
    for (const char* name :
         {"LogPassPrint", "SaveVisitor", "CreateMessage", "OpenMessage", "SaveMessage", "AcknowledgeMessage",
          "SaveAppointment", "ReportExpectedVisitorsRange", "DeleteOldAppointments", "StaffnotGone", "FindStaff",
          "OpenBasicReportsAll", "VisitorLastVisit", "GetNextRogue", "ReportExpectedVisitors",
          "GetNextAppointmentsWithImage", "OpenAppointmentsForVisitor", "FindVisitor",
          "ReportWindowRange", "ReportWindowCompanyRange", "ReportWindowDeptRange",
          "ReportWindowVisitorRange", "ReportWindowStaffRange", "ReportWindowLoggedIn",
          "OpenDiaryByDate", "SaveDiaryThemeItem",
          "SaveBureauRecord", "DeleteAllStaff",
          "FindVisitorByName", "FindVisitorByCompany", "OpenVisitLogGroup", "LogoutVisitor",
          "CreateVisitor", "VisitorNotExcluded", "VisitorSearchDuplicate", "AddAppointmentToGroup",
          "DeleteAppointmentByGroup", "LoginVisitorFromAppointmentGroup",
          "VisitorWindow", "VisitorWindowLast100", "VisitorWindowExcluded", "VisitorWindowRecentAdds",
          "DeleteUnusedVisitorType"}) {
        // ProcedureNames answers in lower case, so "LogPassPrint" is looked up as "logpassprint".
        // One absent name is enough to call for the upgrade.
        if (!stored.contains(QString::fromLatin1(name).toLower()))
            return true;
    }
    return false;
}

// A database without the version procedure counts as version 0, which is below RequiredVersion and
// so leads to the upgrade.
qint16 SchemaVersion(DatabaseConnection& connection)
{
    if (!connection.ProcedureExists(QStringLiteral("lbx_SchemaVersion")))
        return 0;
    const QList<std::shared_ptr<RecordSet>> results = connection.RunProcedure(QStringLiteral("lbx_SchemaVersion"), {});
    // A version procedure that answers no row is an error, not version 0: it stops the check and
    // the script does not run.
    if (results.isEmpty() || results.last()->AtEnd())
        throw DatabaseErrors::NoCurrentRecordFailure();
    return results.last()->Field(0).ToInteger();
}

void Upgrade(DatabaseConnection& connection)
{
    const QString path = DatabaseHost::ProgramFolder() + QStringLiteral("UpdateDatabase.sql");
    StringList script;
    // The load reports failure through its return value; it becomes an exception here so that
    // DatabaseVersioning logs it with the path.
    if (!script.LoadFromFile(path))
        throw LbxError(LbxError::FileNotFound, QStringLiteral("The upgrade script is missing: ") + path);
    ScriptRunner().ExecuteScript(connection, script, true);
}

} // namespace

void DatabaseVersioning(DatabaseConnection& connection)
{
    try {
        AddMissingColumns(connection);
        // The names are looked up only when the version is high enough: version 2 upgrades at
        // once, while version 3 upgrades only if a listed procedure is absent.
        if (SchemaVersion(connection) < RequiredVersion || LacksLaterProcedures(connection))
            Upgrade(connection);
    } catch (const LbxError& error) {
        // The error goes no further, so the caller carries on with the connection even when the
        // check stopped halfway.
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("DatabaseVersioning"));
    }
}

// The administration tool's one connection to the database: it opens the connection string that
// the connection dialog confirmed, keeps the parsed string (the query window opens connections
// of its own with it), and asks the schema queries of the engine's dialect, with the names bound.
// The routines are the stored procedures of the database's procedure catalog.
//
// Failures throw LbxError with the server's message.
#pragma once

#include "database/ConnectionInfo.h"
#include "database/DatabaseConnection.h"
#include "database/StoredProcedure.h"
#include "dbadmin/TableName.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class RecordSet;

class SQLServerConnection
{
public:
    // Opens the connection; an embedded database file that does not exist is refused rather than
    // made anew and empty.
    void InitOpen(const QString& connectionString);

    DatabaseConnection& ADOConn();
    // "PostgreSQL <server> <database>", or the database file.
    QString Description() const;
    // The full string, password included, for opening another connection; never for showing.
    QString GetConnectionString() const { return m_info.ConnectionString(); }
    QString ServerVersion();

    // Rows as the dialect's schema queries give them (SqlDialect).
    std::shared_ptr<RecordSet> GetTableList();
    std::shared_ptr<RecordSet> GetTableInfo(const TableName& table);
    std::shared_ptr<RecordSet> GetIndexInfo(const TableName& table);
    QStringList GetPrimaryKey(const TableName& table);
    // The statement that makes the view, as the engine keeps it; empty for a table.
    QString GetViewDefinition(const TableName& table);

    // The catalog's procedures in name order, once per name: this engine's variant where there
    // is one, else the plain procedure. Empty for a database without the catalog.
    QList<StoredProcedure> GetSprocList();
    // The database's own functions, procedures and triggers (SchemaQueries::routines).
    std::shared_ptr<RecordSet> GetRoutineList();
    // The procedure of that name (letter case ignored) as GetSprocList gives it, or nothing.
    std::optional<StoredProcedure> GetSprocInfo(const QString& name);

    // "<schema>"."<name>", each part quoted as an identifier.
    QString QuotedName(const TableName& table) const;

    // Runs one statement in a transaction that cannot write and is rolled back afterwards; a
    // text of more than one statement is refused before any of it runs.
    std::shared_ptr<RecordSet> OpenReadOnly(const QString& sql);

    // Runs one statement that changes records, with the values bound by position, in a
    // transaction that is committed only when it changed exactly one record and is otherwise
    // rolled back; the number of records it changed.
    int ChangeOneRecord(const QString& sql, const QList<QVariant>& values);

private:
    std::shared_ptr<RecordSet> SchemaRows(const QString& query, const TableName& table);
    void RunEach(const QStringList& statements);

    ConnectionInfo m_info;
    std::unique_ptr<DatabaseConnection> m_conn;
};

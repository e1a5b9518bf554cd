/*
 * Opens one database and answers questions about it: catalogue rows, stored procedures,
 * single-record changes and read-only queries. InitOpen must succeed first, since the methods that
 * query reach the connection through ADOConn, which throws while none is open. The dialect
 * supplies the catalogue queries, so the methods here need not tell the engines apart. RunEach
 * carries the statements that open and close the transaction of a change and the read-only state
 * of a query.
 */
#include "dbadmin/SQLServerConnection.h"

#include "database/DatabaseErrors.h"
#include "database/RecordSet.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

void SQLServerConnection::InitOpen(const QString& connectionString)
{
    ConnectionInfo info;
    info.SetConnectionString(connectionString);
    if (info.ConnectionType() != ConnectionInfo::PostgreSql) {
        // The other engines open a file, so a wrong path is reported here, before a connection is
        // made.
        const QString file = info.GetExtraParam(QStringLiteral("Database"), QString());
        if (!QFileInfo::exists(file))
            throw LbxError(DatabaseErrors::ConnectFailed,
                           QStringLiteral("The database file ") + file + QStringLiteral(" does not exist."));
    }
    // When this constructor throws, m_conn and m_info still describe the earlier connection,
    // because both are assigned only after it succeeds.
    m_conn = std::make_unique<DatabaseConnection>(connectionString);
    // A server's NUMERIC values come as its exact text, never through a double (the embedded
    // engine keeps them as whole numbers or reals, which its driver reads as they are).
    if (m_conn->Dialect().EnforcesColumnTypes())
        m_conn->Database().setNumericalPrecisionPolicy(QSql::HighPrecision);
    m_info.SetConnectionString(connectionString);
}

DatabaseConnection& SQLServerConnection::ADOConn()
{
    if (!m_conn)
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("The database is not open"));
    return *m_conn;
}

QString SQLServerConnection::Description() const
{
    return m_info.Description();
}

QString SQLServerConnection::ServerVersion()
{
    const std::shared_ptr<RecordSet> rows = ADOConn().ExecuteText(ADOConn().Dialect().Schema().serverVersion);
    return rows && !rows->AtEnd() ? rows->Field(0).ToText() : QString();
}

std::shared_ptr<RecordSet> SQLServerConnection::GetTableList()
{
    return ADOConn().ExecuteText(ADOConn().Dialect().Schema().tables);
}

std::shared_ptr<RecordSet> SQLServerConnection::SchemaRows(const QString& query, const TableName& table)
{
    // Binds the name first and the schema second, so the dialect's table queries must take their
    // two parameters in that order.
    return ADOConn().ExecuteText(query, {table.name, table.schema});
}

std::shared_ptr<RecordSet> SQLServerConnection::GetTableInfo(const TableName& table)
{
    return SchemaRows(ADOConn().Dialect().Schema().columns, table);
}

std::shared_ptr<RecordSet> SQLServerConnection::GetIndexInfo(const TableName& table)
{
    return SchemaRows(ADOConn().Dialect().Schema().indexes, table);
}

QStringList SQLServerConnection::GetPrimaryKey(const TableName& table)
{
    QStringList columns;
    for (std::shared_ptr<RecordSet> rows = SchemaRows(ADOConn().Dialect().Schema().primaryKey, table);
         rows && !rows->AtEnd(); rows->MoveNext())
        columns.append(rows->Field(0).ToText());
    return columns;
}

QString SQLServerConnection::GetViewDefinition(const TableName& table)
{
    const std::shared_ptr<RecordSet> rows = SchemaRows(ADOConn().Dialect().Schema().viewDefinition, table);
    return rows && !rows->AtEnd() ? rows->Field(0).ToText() : QString();
}

QList<StoredProcedure> SQLServerConnection::GetSprocList()
{
    QList<StoredProcedure> procedures;
    // A database without this table gives an empty list instead of an error.
    if (!ADOConn().TableExists(QStringLiteral("lbx_procedures")))
        return procedures;
    // The engine's own variant sorts before the plain procedure of the same name.
    std::shared_ptr<RecordSet> rows =
        ADOConn().ExecuteText(QStringLiteral("SELECT name, engine, parameters, body FROM lbx_procedures "
                                             "WHERE engine = '' OR engine = ? ORDER BY name, engine DESC"),
                              {ADOConn().Dialect().Engine()});
    for (; rows && !rows->AtEnd(); rows->MoveNext()) {
        const QString name = rows->Field(0).ToText();
        // Rows of one name are adjacent, so comparing with the last kept one is enough: for a name
        // stored under engine 'x' and under '', descending order brings 'x' first and the '' row
        // is skipped.
        if (!procedures.isEmpty() && procedures.constLast().Name() == name)
            continue;
        procedures.append(StoredProcedure::FromCatalog(name, rows->Field(1).ToText(), rows->Field(2).ToText(),
                                                       rows->Field(3).ToText()));
    }
    return procedures;
}

std::shared_ptr<RecordSet> SQLServerConnection::GetRoutineList()
{
    return ADOConn().ExecuteText(ADOConn().Dialect().Schema().routines);
}

std::optional<StoredProcedure> SQLServerConnection::GetSprocInfo(const QString& name)
{
    for (const StoredProcedure& procedure : GetSprocList()) {
        if (procedure.Name().compare(name, Qt::CaseInsensitive) == 0)
            return procedure;
    }
    return std::nullopt;
}

QString SQLServerConnection::QuotedName(const TableName& table) const
{
    // Each part is quoted on its own, so a dot inside a name is not read as the separator.
    return SqlDialect::QuoteIdentifier(table.schema) + u'.' + SqlDialect::QuoteIdentifier(table.name);
}

void SQLServerConnection::RunEach(const QStringList& statements)
{
    for (const QString& statement : statements) {
        QSqlQuery query(ADOConn().Database());
        if (!query.exec(statement))
            throw LbxError(DatabaseErrors::CommandFailed, query.lastError().text());
    }
}

// Runs the change in a transaction and commits only when exactly one record changed. An UPDATE
// that hits 3 rows is rolled back and still returns 3, so the caller must compare the result with
// 1.
int SQLServerConnection::ChangeOneRecord(const QString& sql, const QList<QVariant>& values)
{
    RunEach({ADOConn().Dialect().BeginStatement(true)});
    int changed = -1;
    bool ran = false;
    QString failure;
    {
        // The inner block destroys the query before the transaction ends, so it is no longer
        // active at COMMIT or ROLLBACK; failure keeps the error text beyond it.
        QSqlQuery query(ADOConn().Database());
        ran = query.prepare(sql);
        for (int i = 0; ran && i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ran = ran && query.exec();
        if (ran)
            changed = query.numRowsAffected();
        else
            failure = query.lastError().text();
    }
    RunEach({changed == 1 ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")});
    if (!ran)
        throw LbxError(DatabaseErrors::CommandFailed, failure);
    return changed;
}

std::shared_ptr<RecordSet> SQLServerConnection::OpenReadOnly(const QString& sql)
{
    const SqlDialect& dialect = ADOConn().Dialect();
    RunEach(dialect.Schema().readOnlyBegin);
    try {
        // Comes before the execution, so a text that this refuses by throwing is never run.
        dialect.CheckSingleStatement(ADOConn().Database(), sql);
        std::shared_ptr<RecordSet> rows = ADOConn().ExecuteText(sql);
        RunEach(dialect.Schema().readOnlyEnd);
        return rows;
    } catch (const LbxError&) {
        // Other methods use the same connection, so the read-only state has to end after a failure
        // too.
        RunEach(dialect.Schema().readOnlyEnd);
        throw;
    }
}

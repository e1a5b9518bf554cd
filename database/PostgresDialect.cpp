#include "database/PostgresDialect.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>
#include <libpq-fe.h>
#include <memory>

namespace {

// A value inside the driver's option text: between apostrophes, "\" and "'" escaped. The driver
// turns every ";" of that text into a blank, so a value holding one cannot be given.
QString OptionValue(const QString& value)
{
    if (value.contains(u';'))
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("A connection option may not hold \";\""));
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

} // namespace

void PostgresDialect::Configure(QSqlDatabase& database, const ConnectionInfo& info) const
{
    database.setHostName(info.SourceName);
    const QString port = info.GetExtraParam(QStringLiteral("Port"), QString());
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number <= 0 || number > 65535)
            throw LbxError(DatabaseErrors::ConnectFailed,
                           QStringLiteral("The port \"%1\" is not a port number").arg(port));
        database.setPort(number);
    }
    database.setDatabaseName(info.GetExtraParam(QStringLiteral("Database"), QString()));
    database.setUserName(info.Username);

    // The waits the program was written for: 15 seconds to connect and 30 seconds per command
    // (a lock held by another PC fails the call instead of freezing the window). Neither the
    // client library nor the server waits less by default.
    QStringList options{QStringLiteral("connect_timeout=15"),
                        QStringLiteral("options=") + OptionValue(QStringLiteral("-c statement_timeout=30000"))};
    const QString application = QCoreApplication::applicationName();
    if (!application.isEmpty())
        options.append(QStringLiteral("application_name=") + OptionValue(application));
    if (!info.Password.isEmpty()) {
        database.setPassword(info.Password);
    } else if (QFileInfo::exists(info.PasswordFile())) {
        options.append(QStringLiteral("passfile=") + OptionValue(info.PasswordFile()));
    }
    database.setConnectOptions(options.join(u';'));

    // The driver makes every timestamp it reads a local date and time, and without TZ the C
    // library looks at the zone file again at each such conversion (a file-system call a value,
    // half the time of a month's report). Naming the same file once keeps the zone it gives.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

void PostgresDialect::StartSession(QSqlDatabase& database) const
{
    // Without the PC's zone the server's current time would be another zone's time of day. A
    // zone the server does not know leaves the server's own.
    QSqlQuery query(database);
    if (query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"))) {
        query.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        query.exec();
    }
    // Every statement is planned for the values of its own call: a plan made once for any value
    // (which a prepared statement gets after a few calls) reads a guessed range of an index that,
    // for the visitor search's first letters, is a fifth of the visitors. Set once here, it costs
    // the calls no round trip; a server too old to know the setting plans as it always did.
    query.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
}

QString PostgresDialect::BeginStatement(bool) const
{
    return QStringLiteral("BEGIN");
}

QString PostgresDialect::Placeholder(StoredProcedure::ParameterType type) const
{
    using Type = StoredProcedure::ParameterType;
    switch (type) {
    case Type::Integer:
        return QStringLiteral("CAST(? AS INTEGER)");
    case Type::Boolean:
        return QStringLiteral("CAST(? AS BOOLEAN)");
    case Type::Number:
        return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case Type::Text:
        return QStringLiteral("CAST(? AS TEXT)");
    case Type::Date:
        return QStringLiteral("CAST(? AS TIMESTAMP(3))");
    case Type::Binary:
        return QStringLiteral("CAST(? AS BYTEA)");
    }
    return QStringLiteral("?");
}

QString PostgresDialect::NowExpression() const
{
    return QStringLiteral("LOCALTIMESTAMP(3)");
}

QString PostgresDialect::TableExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM information_schema.tables "
                          "WHERE table_schema = current_schema() AND lower(table_name) = lower(?)");
}

QString PostgresDialect::ColumnExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                          "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)");
}

const SchemaQueries& PostgresDialect::Schema() const
{
    static const SchemaQueries queries{
        QStringLiteral("SELECT table_schema, table_name, table_type, current_schema() AS current_schema "
                       "FROM information_schema.tables "
                       "WHERE table_schema NOT LIKE 'pg\\_%' AND table_schema <> 'information_schema' "
                       "ORDER BY table_schema, table_name"),
        QStringLiteral("SELECT c.column_name, c.domain_name, c.data_type, c.character_maximum_length, c.is_nullable, "
                       "c.column_default, c.numeric_precision, c.numeric_scale, "
                       "(SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                       "WHERE a.attrelid = CAST(format('%I.%I', c.table_schema, c.table_name) AS regclass) "
                       "AND a.attname = c.column_name) AS full_type FROM information_schema.columns c "
                       "WHERE c.table_name = CAST(? AS TEXT) AND c.table_schema = CAST(? AS TEXT) "
                       "ORDER BY c.ordinal_position"),
        QStringLiteral("SELECT i.relname AS index_name, "
                       "(SELECT string_agg(pg_get_indexdef(x.indexrelid, k.n, true), ', ' ORDER BY k.n) "
                       "FROM generate_series(1, x.indnkeyatts) AS k(n)) AS index_keys, "
                       "CASE WHEN x.indisprimary THEN 'unique, primary key' WHEN x.indisunique THEN 'unique' "
                       "ELSE 'nonunique' END AS index_description "
                       "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                       "JOIN pg_namespace s ON s.oid = t.relnamespace "
                       "WHERE t.relname = CAST(? AS TEXT) AND s.nspname = CAST(? AS TEXT) ORDER BY i.relname"),
        QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                       "JOIN information_schema.key_column_usage k ON k.constraint_schema = c.constraint_schema "
                       "AND k.constraint_name = c.constraint_name AND k.table_name = c.table_name "
                       "WHERE c.constraint_type = 'PRIMARY KEY' "
                       "AND c.table_name = CAST(? AS TEXT) AND c.table_schema = CAST(? AS TEXT) "
                       "ORDER BY k.ordinal_position"),
        QStringLiteral("SELECT 'PostgreSQL ' || current_setting('server_version')"),
        {QStringLiteral("BEGIN"), QStringLiteral("SET TRANSACTION READ ONLY")},
        {QStringLiteral("ROLLBACK")},
        QStringLiteral("CAST(%1 AS TEXT)"),
        QStringLiteral(
            "SELECT n.nspname AS routine_schema, current_schema() AS current_schema, p.proname AS routine_name, "
            "CASE p.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END AS routine_kind, "
            "pg_get_function_identity_arguments(p.oid) AS arguments, pg_get_functiondef(p.oid) AS definition "
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
            "WHERE p.prokind IN ('f', 'p') AND n.nspname NOT LIKE 'pg\\_%' "
            "AND n.nspname <> 'information_schema' "
            // An extension's functions are the extension's, not the database's own.
            "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) "
            "AND d.objid = p.oid AND d.deptype = 'e') "
            "UNION ALL SELECT n.nspname, current_schema(), t.tgname, 'TRIGGER', c.relname, "
            "pg_get_triggerdef(t.oid, true) "
            "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE NOT t.tgisinternal AND n.nspname NOT LIKE 'pg\\_%' "
            "AND n.nspname <> 'information_schema' ORDER BY 1, 3, 5"),
        QStringLiteral("SELECT CASE c.relkind WHEN 'm' THEN 'CREATE MATERIALIZED VIEW ' ELSE 'CREATE VIEW ' END || "
                       "format('%I.%I', n.nspname, c.relname) || ' AS' || chr(10) || pg_get_viewdef(c.oid, true) "
                       "AS definition FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE c.relkind IN ('v', 'm') AND c.relname = CAST(? AS TEXT) AND n.nspname = CAST(? AS TEXT)"),
    };
    return queries;
}

namespace {

// The driver's handle is the libpq connection; Qt names its type by the struct behind the
// typedef ("pg_conn*") or by the typedef itself, depending on the Qt version.
PGconn* LibpqConnection(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    const bool libpqConnection =
        handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0);
    if (!libpqConnection)
        throw LbxError(DatabaseErrors::CommandFailed, QStringLiteral("The connection to the server is not open"));
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace

bool PostgresDialect::LinkBroken(const QSqlDatabase& database) const
{
    const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return true;
    PGconn* const connection = *static_cast<PGconn* const*>(handle.constData());
    if (connection == nullptr)
        return true;
    // A server that ended the session has sent its last message and closed the socket; libpq
    // marks the connection bad once it reads that end.
    if (PQstatus(connection) == CONNECTION_OK)
        PQconsumeInput(connection);
    return PQstatus(connection) == CONNECTION_BAD;
}

SqlDialect::WrittenRun PostgresDialect::RunAsWritten(const QSqlDatabase& database, const QString& text,
                                                     qsizetype rowLimit, const RowPages& pages) const
{
    // The driver sends a text of several statements but keeps the first result alone, and with it
    // loses a later statement's failure; libpq's simple query answers for the last statement, or
    // for the first that failed.
    // The rows come one at a time, so that a large result is never held whole: past the row
    // limit they are read and dropped (cancelling would undo the statements before them).
    PGconn* connection = LibpqConnection(database);
    if (!PQsendQuery(connection, text.toUtf8().constData()))
        throw LbxError(DatabaseErrors::CommandFailed, QString::fromUtf8(PQerrorMessage(connection)).trimmed());
    PQsetSingleRowMode(connection);
    WrittenRun run;
    QString failure;
    bool inRows = false;
    bool going = true;
    qsizetype kept = 0;
    QList<QList<QVariant>> page;
    const auto flush = [&] {
        if (going && pages && !page.isEmpty())
            going = pages(run.columns, page);
        page.clear();
    };
    const auto begin = [&](const PGresult* result) {
        run = WrittenRun();
        run.returnedRows = true;
        for (int c = 0; c < PQnfields(result); ++c)
            run.columns.append(QString::fromUtf8(PQfname(result, c)));
        kept = 0;
        inRows = true;
        if (going && pages)
            going = pages(run.columns, page);
    };
    while (PGresult* raw = PQgetResult(connection)) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(raw, &PQclear);
        switch (PQresultStatus(raw)) {
        case PGRES_SINGLE_TUPLE: {
            if (!inRows)
                begin(raw);
            if (!going || !failure.isEmpty())
                break;
            if (rowLimit >= 0 && kept >= rowLimit) {
                run.cut = true;
                break;
            }
            QList<QVariant> row;
            for (int c = 0; c < PQnfields(raw); ++c)
                row.append(PQgetisnull(raw, 0, c) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(raw, 0, c))));
            ++kept;
            (pages ? page : run.rows).append(std::move(row));
            if (page.size() >= PageRows)
                flush();
            break;
        }
        case PGRES_TUPLES_OK:
            if (!inRows)
                begin(raw);
            flush();
            inRows = false;
            break;
        case PGRES_COMMAND_OK:
        case PGRES_EMPTY_QUERY:
            run = WrittenRun();
            run.rowsAffected = QByteArray(PQcmdTuples(raw)).toInt();
            inRows = false;
            break;
        default:
            if (failure.isEmpty())
                failure = QString::fromUtf8(PQresultErrorMessage(raw)).trimmed();
            inRows = false;
            break;
        }
        if (!going && failure.isEmpty()) {
            failure = QStringLiteral("The run was cancelled.");
            Interrupter(database)();
        }
    }
    if (!failure.isEmpty())
        throw LbxError(DatabaseErrors::CommandFailed, failure);
    return run;
}

std::function<void()> PostgresDialect::Interrupter(const QSqlDatabase& database) const
{
    const std::shared_ptr<PGcancel> cancel(PQgetCancel(LibpqConnection(database)), &PQfreeCancel);
    return [cancel] {
        char problem[256];
        if (cancel)
            PQcancel(cancel.get(), problem, sizeof problem);
    };
}

void PostgresDialect::CheckSingleStatement(const QSqlDatabase& database, const QString& sql) const
{
    // The driver prepares a statement by sending "PREPARE ... AS <text>" as a simple query, which
    // runs whatever is written after a ";" in the text as statements of their own. The server's
    // own prepare (unnamed, parsed but not run) refuses a text of several commands.
    PGconn* connection = LibpqConnection(database);
    PGresult* result = PQprepare(connection, "", sql.toUtf8().constData(), 0, nullptr);
    const bool prepared = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    PQclear(result);
    if (!prepared)
        throw LbxError(DatabaseErrors::CommandFailed, message.section(u'\n', 0, 0).trimmed());
}

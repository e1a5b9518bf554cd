// What differs between the database engines, kept in one class per engine (SqliteDialect,
// PostgresDialect) so that no other code asks which engine it runs on: the Qt driver and how a
// connection is opened, the session settings, how a procedure's parameters are written into its
// statements, the server's current time, the few words of the scripts that an engine spells its
// own way, how values travel in and out, the catalog queries of the schema check, and the schema
// queries and read-only runs of the administration tool.
//
// Timestamps are kept as the local date and time of day, to the millisecond, on both engines:
// a value bound as a date travels as the text "yyyy-MM-dd HH:mm:ss.zzz", so no time-zone
// conversion of the driver can move it.
#pragma once

#include "database/CompiledProcedure.h"
#include "database/QueryParameter.h"
#include "database/StoredProcedure.h"
#include "foundation/Variant.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ConnectionInfo;

// The administration tool's schema queries of one engine. The object's name and schema are bound
// as parameters (table, then schema), never written into the text; every query gives the columns
// named here, whatever the engine calls them.
struct SchemaQueries
{
    // The tables and views outside the engine's own schemas: table_schema, table_name,
    // table_type ("BASE TABLE", "VIEW") and current_schema (the schema a bare name means).
    QString tables;
    // A table's columns in their order: column_name, domain_name, data_type,
    // character_maximum_length, is_nullable ("YES" or "NO"), column_default, numeric_precision
    // and numeric_scale where the engine keeps them apart from the declared type, and full_type
    // (the type as a CREATE TABLE writes it, with its length, precision or array).
    QString columns;
    // A table's indexes: index_name, index_keys (the key columns joined by ", "; a key on an
    // expression as the expression, or "(expression)" where the engine keeps no text of it) and
    // index_description.
    QString indexes;
    // The columns of a table's primary key in key order: column_name.
    QString primaryKey;
    // One row, one column: the server's name and version.
    QString serverVersion;
    // The statements that begin a transaction in which nothing can be written, and those that
    // end it again (rolling it back).
    QStringList readOnlyBegin;
    QStringList readOnlyEnd;
    // A column's value as the driver reads it back whole, for finding a record by it again, with
    // %1 for the column: a driver that reads timestamps to the millisecond or NUMERIC as a double
    // is given the server's own text, which the server reads back into the column's type.
    QString exactValue;
    // The database's own routines (functions, procedures and triggers) outside the engine's own
    // schemas and extensions: routine_schema, current_schema (the schema a bare name means),
    // routine_name, routine_kind ("FUNCTION", "PROCEDURE", "TRIGGER"),
    // arguments (a function's or procedure's argument types, a trigger's table) and definition
    // (the statement that makes it, as the engine writes it).
    QString routines;
    // A view's statement (table, then schema bound): one row, definition, for a view; none for
    // a table.
    QString viewDefinition;
};

class SqlDialect
{
public:
    virtual ~SqlDialect();

    // The dialect of the connection's kind; throws LbxError for a driver that is not supported.
    static const SqlDialect& For(const ConnectionInfo& info);

    // The engine's word in "CREATE PROCEDURE Name FOR <engine>": "SQLITE" or "POSTGRESQL".
    virtual QString Engine() const = 0;
    virtual QString DriverName() const = 0;
    // Gives the new connection its database, server, account and options; throws LbxError when
    // the details are not enough to connect.
    virtual void Configure(QSqlDatabase& database, const ConnectionInfo& info) const = 0;
    // Session settings, made once on every opened connection; throws LbxError when one fails.
    virtual void StartSession(QSqlDatabase& database) const = 0;
    // True when the link to the server can break (a server restart) and a call must be able to
    // tell; every call then runs in a transaction, so that a link found broken when the call
    // begins can be remade and the call run again without anything having been done twice.
    virtual bool CanLoseConnection() const = 0;
    // True when the connection's link to the server is known to be broken, so that a failure is
    // the link's and not the statement's.
    virtual bool LinkBroken(const QSqlDatabase&) const { return false; }
    virtual QString BeginStatement(bool writes) const = 0;
    // True when a statement's rows can be read a few at a time while other statements run on the
    // same connection; False when running another statement loses the rows not yet read.
    virtual bool ReadsRowsBesideOtherStatements() const = 0;
    // The placeholder of one procedure parameter in a statement.
    virtual QString Placeholder(StoredProcedure::ParameterType type) const = 0;
    // The server's current local date and time, to the millisecond, as an SQL expression.
    virtual QString NowExpression() const = 0;
    // A script statement in the engine's own words (the shared scripts write "SERIAL PRIMARY KEY"
    // for a generated whole-number key).
    virtual QString TranslateScriptStatement(const QString& statement) const;
    // The query that tells whether a table exists (one parameter: the name) and whether a table
    // has a column (two parameters: table and column); each returns a row when it does.
    virtual QString TableExistsQuery() const = 0;
    virtual QString ColumnExistsQuery() const = 0;

    // The schema queries of the administration tool (SchemaQueries).
    virtual const SchemaQueries& Schema() const = 0;
    // False when a column takes a value of any kind whatever its declared type: a text stored
    // into a whole-number column stays a text, and a VARCHAR(n) takes longer texts.
    virtual bool EnforcesColumnTypes() const = 0;
    // What a text run as written gave: the rows of its last statement when that returned rows,
    // else the number of rows it affected.
    struct WrittenRun
    {
        bool returnedRows = false;
        QStringList columns;
        QList<QList<QVariant>> rows;
        int rowsAffected = 0;
        // The rows stopped at the row limit: those past it were read and dropped.
        bool cut = false;
    };
    // Takes the rows of a run as they come: a new result's columns (with no rows), then its rows
    // a page at a time. False stops the run (the engine is asked to cancel it).
    using RowPages = std::function<bool(const QStringList& columns, QList<QList<QVariant>>& page)>;
    // How many rows a page holds.
    static constexpr int PageRows = 1000;
    // Runs an administrator's text as written: PostgreSQL takes the whole text as one simple
    // query (functions, DO blocks and "$$" bodies included); SQLite runs one statement a call, so
    // the text is cut only where SQLite itself finds a statement complete (a trigger's BEGIN ...
    // END stays whole). The first statement that fails throws LbxError with the server's message;
    // the statements before it stay done.
    // With a row limit (not negative), rows past it are not kept. With pages, the rows go there
    // instead of into the run.
    virtual WrittenRun RunAsWritten(const QSqlDatabase& database, const QString& text, qsizetype rowLimit = -1,
                                    const RowPages& pages = {}) const = 0;
    // What stops a run under way on the connection, called from another thread; valid while the
    // connection is open.
    virtual std::function<void()> Interrupter(const QSqlDatabase& database) const = 0;
    // Throws LbxError when the text is not exactly one statement, before anything of it runs.
    virtual void CheckSingleStatement(const QSqlDatabase& database, const QString& sql) const = 0;

    // The name as an identifier between double quotes, each double quote in it doubled, so that
    // any name is read as one identifier of exactly that spelling.
    static QString QuoteIdentifier(const QString& name);

    // The value as the driver binds it for a parameter of the declared type.
    virtual QVariant BindValue(const QueryParameter::Value& value, StoredProcedure::ParameterType type) const;
    // A value the driver read, as a Variant (not for bytes: see RecordSet::Binary).
    virtual Variant ReadValue(const QVariant& value) const;
    // Where a reading of one query's rows stands: the engine's own handle on its rows once found,
    // and whether the rows have ended. A reading takes one of its own from its first row on.
    struct RowCursor
    {
        void* rows = nullptr;
        bool throughDriver = false;
        bool ended = false;
    };
    // Moves a forward-only query that has run to its next row and reads the row's fields, as the
    // driver gives them, into row[0, count): False after the last row, and on a failure among
    // the rows, which error then holds (an invalid error after the last row). Once it has said
    // False it says so again without going to the engine: a statement stepped past its end would
    // run again from the start, and a write would be made twice.
    virtual bool NextRow(QSqlQuery& query, QVariant* row, int count, QSqlError& error, RowCursor& cursor) const;

    // The procedure's statements in this engine's form: the server's current time in place of
    // GETDATE() and a placeholder for each @name. Throws LbxError (syntax error) for an @name
    // that the procedure does not declare.
    CompiledProcedure Compile(const StoredProcedure& procedure) const;

    // The statement with GETDATE() replaced by the server's current time.
    QString ReplaceNow(const QString& statement) const;

    // "yyyy-MM-dd HH:mm:ss.zzz" for a date serial, and back (nothing for any other text).
    static QString DateText(double serial);
    static std::optional<double> SerialOfDateText(const QString& text);
};

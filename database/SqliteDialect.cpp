#include "database/SqliteDialect.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "database/SqlText.h"
#include "database/SqliteCaseFolding.h"
#include "foundation/LbxError.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <algorithm>
#include <sqlite3.h>

void SqliteDialect::Configure(QSqlDatabase& database, const ConnectionInfo& info) const
{
    const QString file = info.GetExtraParam(QStringLiteral("Database"), QString());
    if (file.isEmpty())
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("The connection string names no database file"));
    database.setDatabaseName(file);
    // A writer waits for another up to the command time-out of 30 seconds before it fails.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
}

void SqliteDialect::StartSession(QSqlDatabase& database) const
{
    // Searches fold case for every letter, as on PostgreSQL; the indexes on lower(...) need the
    // same function on every connection that writes.
    const QVariant handle = database.driver()->handle();
    sqlite3* const sqlite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                                ? *static_cast<sqlite3* const*>(handle.constData())
                                : nullptr;
    if (sqlite == nullptr || !SqliteCaseFolding::Register(sqlite))
        throw LbxError(DatabaseErrors::ConnectFailed,
                       QStringLiteral("The database file's text functions could not be set up"));
    // Foreign keys are checked only when each connection asks; the write-ahead log lets the
    // main screen read while another window writes.
    for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL"}) {
        QSqlQuery query(database);
        if (!query.exec(QString::fromLatin1(pragma)))
            throw LbxError(DatabaseErrors::ConnectFailed, query.lastError().text());
    }
}

QString SqliteDialect::BeginStatement(bool writes) const
{
    // A call that writes takes the write lock at its start, so that two callers can never both
    // read and then find that neither may write.
    return writes ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqliteDialect::Placeholder(StoredProcedure::ParameterType) const
{
    return QStringLiteral("?");
}

QString SqliteDialect::NowExpression() const
{
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')");
}

QString SqliteDialect::TranslateScriptStatement(const QString& statement) const
{
    // SQLite loads no server extensions: the functions that a script asks one for are
    // registered by the program on each connection instead.
    static const QRegularExpression createExtension(QStringLiteral(R"(^\s*CREATE\s+EXTENSION\b)"),
                                                    QRegularExpression::CaseInsensitiveOption);
    if (createExtension.match(SqlText::SkipLeadingComments(statement)).hasMatch())
        return QStringLiteral("SELECT 1");
    static const QRegularExpression serialKey(QStringLiteral(R"(\bSERIAL\s+PRIMARY\s+KEY\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only INTEGER PRIMARY KEY is SQLite's generated row id; AUTOINCREMENT keeps the ids of
    // deleted rows from coming back.
    const QString serialKeys = SqlText::ReplaceInCode(statement, serialKey, [](const QRegularExpressionMatch&) {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    });
    // The byte-order collation "C" that an index asks for is SQLite's own default order, which
    // has no such name. The name is a quoted identifier, which the code-only replacement skips.
    static const QRegularExpression byteOrder(QStringLiteral(R"(\s*\bCOLLATE\s+"C")"),
                                              QRegularExpression::CaseInsensitiveOption);
    return QString(serialKeys).remove(byteOrder);
}

QString SqliteDialect::TableExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
}

QString SqliteDialect::ColumnExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
}

Variant SqliteDialect::ReadValue(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        // The driver's own string, read in place: every text field of a result passes here.
        const QString& text = *static_cast<const QString*>(value.constData());
        if (const std::optional<double> serial = SerialOfDateText(text))
            return Variant::FromDate(*serial);
        return Variant(text);
    }
    return SqlDialect::ReadValue(value);
}

bool SqliteDialect::NextRow(QSqlQuery& query, QVariant* row, int count, QSqlError& error, RowCursor& cursor) const
{
    // The driver has stepped to the first row when the query ran and holds it: that row comes
    // from the driver. The rows after it are read from the statement itself, the same values the
    // driver would make, without its row cache and with the texts read as they are stored. A
    // query that found no row at all has been reset by the driver, ready to run again: it is
    // not stepped.
    if (cursor.ended)
        return false;
    if (cursor.rows == nullptr && !cursor.throughDriver) {
        if (query.at() == QSql::BeforeFirstRow)
            return SqlDialect::NextRow(query, row, count, error, cursor);
        if (query.at() == QSql::AfterLastRow) {
            cursor.ended = true;
            error = query.lastError();
            return false;
        }
        const QSqlResult* const result = query.result();
        const QVariant handle = result != nullptr ? result->handle() : QVariant();
        if (query.numericalPrecisionPolicy() == QSql::LowPrecisionDouble &&
            qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
            cursor.rows = *static_cast<sqlite3_stmt* const*>(handle.constData());
        cursor.throughDriver = cursor.rows == nullptr;
    }
    if (cursor.throughDriver)
        return SqlDialect::NextRow(query, row, count, error, cursor);
    sqlite3_stmt* const statement = static_cast<sqlite3_stmt*>(cursor.rows);
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) {
        cursor.ended = true;
        return false;
    }
    if (stepped != SQLITE_ROW) {
        cursor.ended = true;
        // As the driver reports a failed step: the connection's message and the statement's code.
        const int code = sqlite3_reset(statement);
        const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        error = QSqlError(QStringLiteral("Unable to fetch row"), message, QSqlError::ConnectionError,
                          QString::number(code == SQLITE_OK ? stepped : code));
        return false;
    }
    const int columns = std::min(count, sqlite3_column_count(statement));
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            row[i] = QVariant(qlonglong(sqlite3_column_int64(statement, i)));
            break;
        case SQLITE_FLOAT:
            row[i] = QVariant(sqlite3_column_double(statement, i));
            break;
        case SQLITE_NULL:
            row[i] = QVariant(QMetaType::fromType<QString>());
            break;
        case SQLITE_BLOB: {
            const void* const bytes = sqlite3_column_blob(statement, i);
            row[i] = QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, i)));
            break;
        }
        default: {
            const char* const text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            const QByteArrayView bytes(text, sqlite3_column_bytes(statement, i));
            QVariant& field = row[i];
            // The last row's text of the field, when nothing holds it any more, takes this one
            // in its room: a column of texts then costs no allocation a row. The variant is its
            // own (detached), so its text may be written through its data.
            QString* const kept = field.typeId() == QMetaType::QString && field.isDetached() && !field.isNull()
                                      ? static_cast<QString*>(const_cast<void*>(field.constData()))
                                      : nullptr;
            if (kept != nullptr && kept->isDetached()) {
                kept->resize(bytes.size());
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
                const qsizetype decoded = decoder.appendToBuffer(kept->data(), bytes) - kept->constData();
                // Fewer characters than bytes only where the text is not plain ASCII.
                if (decoded != kept->size())
                    kept->resize(decoded);
            } else {
                field = QVariant(QString::fromUtf8(bytes));
            }
            break;
        }
        }
    }
    for (int i = columns; i < count; ++i)
        row[i] = QVariant();
    return true;
}

// The schema queries read the catalog's pragma functions. The bound table and schema names come
// in through one row of "t", so that each query takes them once whatever it needs them for; "k"
// is the row-id key: an INTEGER column that alone is the primary key is the row id itself, which
// never holds NULL and has no index of its own in the catalog.
const SchemaQueries& SqliteDialect::Schema() const
{
    static const QString names = QStringLiteral(
        "WITH t(name, schema) AS (SELECT ?, ?), "
        "k AS (SELECT c.name, (SELECT count(*) FROM t, pragma_table_info(t.name, t.schema) WHERE pk > 0) AS n "
        "FROM t, pragma_table_info(t.name, t.schema) c WHERE c.pk = 1 AND upper(c.type) = 'INTEGER') ");
    static const SchemaQueries queries{
        QStringLiteral("SELECT 'main' AS table_schema, name AS table_name, "
                       "CASE type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END AS table_type, "
                       "'main' AS current_schema FROM sqlite_schema "
                       "WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
        names + QStringLiteral("SELECT c.name AS column_name, NULL AS domain_name, c.type AS data_type, "
                               "NULL AS character_maximum_length, CASE WHEN c.\"notnull\" OR EXISTS "
                               "(SELECT 1 FROM k WHERE k.n = 1 AND k.name = c.name) THEN 'NO' ELSE 'YES' END "
                               "AS is_nullable, c.dflt_value AS column_default, NULL AS numeric_precision, "
                               "NULL AS numeric_scale, c.type AS full_type "
                               "FROM t, pragma_table_info(t.name, t.schema) c ORDER BY c.cid"),
        names + QStringLiteral("SELECT 'PRIMARY KEY' AS index_name, k.name AS index_keys, "
                               "'unique, primary key' AS index_description FROM t, k WHERE k.n = 1 AND NOT EXISTS "
                               "(SELECT 1 FROM pragma_index_list(t.name, t.schema) WHERE origin = 'pk') "
                               "UNION ALL SELECT i.name, (SELECT group_concat(x.name, ', ') FROM "
                               "(SELECT coalesce(ii.name, '(expression)') AS name FROM pragma_index_info(i.name, "
                               "t.schema) ii ORDER BY ii.seqno) x), "
                               "CASE WHEN i.origin = 'pk' THEN 'unique, primary key' WHEN i.\"unique\" "
                               "THEN 'unique' ELSE 'nonunique' END FROM t, pragma_index_list(t.name, t.schema) i"),
        names + QStringLiteral("SELECT c.name AS column_name FROM t, pragma_table_info(t.name, t.schema) c "
                               "WHERE c.pk > 0 ORDER BY c.pk"),
        QStringLiteral("SELECT 'SQLite ' || sqlite_version()"),
        {QStringLiteral("PRAGMA query_only = ON"), QStringLiteral("BEGIN")},
        {QStringLiteral("ROLLBACK"), QStringLiteral("PRAGMA query_only = OFF")},
        // The driver reads every stored value exactly as it is.
        QStringLiteral("%1"),
        // The embedded engine keeps no functions or procedures of its own, only triggers.
        QStringLiteral("SELECT 'main' AS routine_schema, 'main' AS current_schema, name AS routine_name, "
                       "'TRIGGER' AS routine_kind, "
                       "tbl_name AS arguments, sql AS definition FROM sqlite_schema WHERE type = 'trigger' "
                       "ORDER BY name"),
        QStringLiteral("WITH t(name, schema) AS (SELECT ?, ?) SELECT s.sql AS definition FROM t, sqlite_schema s "
                       "WHERE s.type = 'view' AND s.name = t.name"),
    };
    return queries;
}

QStringList SqliteDialect::StatementsOf(const QString& text)
{
    QStringList statements;
    const auto add = [&](const QByteArray& piece) {
        const QString statement = QString::fromUtf8(piece).trimmed();
        if (!SqlText::IsBlank(QString(statement).remove(u';')))
            statements.append(statement);
    };
    const QByteArray utf8 = text.toUtf8();
    qsizetype start = 0;
    for (qsizetype end = utf8.indexOf(';'); end >= 0; end = utf8.indexOf(';', end + 1)) {
        const QByteArray piece = utf8.mid(start, end + 1 - start);
        if (sqlite3_complete(piece.constData()) != 0) {
            add(piece);
            start = end + 1;
        }
    }
    add(utf8.mid(start));
    return statements;
}

std::function<void()> SqliteDialect::Interrupter(const QSqlDatabase& database) const
{
    const QVariant handle = database.driver()->handle();
    sqlite3* connection =
        qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    return [connection] {
        if (connection)
            sqlite3_interrupt(connection);
    };
}

SqlDialect::WrittenRun SqliteDialect::RunAsWritten(const QSqlDatabase& database, const QString& text,
                                                   qsizetype rowLimit, const RowPages& pages) const
{
    QStringList statements = StatementsOf(text);
    // A text of nothing but blanks goes as it is, for the driver to answer.
    if (statements.isEmpty())
        statements.append(text);
    WrittenRun run;
    for (const QString& statement : statements) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(statement))
            throw LbxError(DatabaseErrors::CommandFailed, query.lastError().text());
        run = WrittenRun();
        run.returnedRows = query.isSelect();
        run.rowsAffected = query.numRowsAffected();
        const QSqlRecord record = query.record();
        for (int c = 0; c < record.count(); ++c)
            run.columns.append(record.fieldName(c));
        QList<QList<QVariant>> page;
        bool going = !pages || !run.returnedRows || pages(run.columns, page);
        qsizetype kept = 0;
        // Every change a statement makes is made at its first row, so a statement whose rows
        // stop at the limit has done all it does.
        while (going && query.next()) {
            if (rowLimit >= 0 && kept >= rowLimit) {
                run.cut = true;
                break;
            }
            QList<QVariant> row;
            for (int c = 0; c < record.count(); ++c)
                row.append(query.value(c));
            ++kept;
            (pages ? page : run.rows).append(std::move(row));
            if (pages && page.size() >= PageRows) {
                going = pages(run.columns, page);
                page.clear();
            }
        }
        if (query.lastError().isValid())
            throw LbxError(DatabaseErrors::CommandFailed, query.lastError().text());
        if (going && pages && !page.isEmpty())
            going = pages(run.columns, page);
        if (!going)
            throw LbxError(DatabaseErrors::CommandFailed, QStringLiteral("The run was cancelled."));
    }
    return run;
}

void SqliteDialect::CheckSingleStatement(const QSqlDatabase&, const QString&) const
{
    // The driver itself refuses a text of more than one statement when it prepares it.
}

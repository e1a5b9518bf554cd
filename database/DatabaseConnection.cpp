#include "database/DatabaseConnection.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "database/ExecCommand.h"
#include "database/SqlDialect.h"
#include "database/SqlText.h"
#include "database/StoredProcedure.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

const QString CatalogTable = QStringLiteral("lbx_procedures");

// The server's message without the lines after its first: those quote the statement, and the
// values the driver sent with it.
LbxError SqlFailure(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text = text.section(u'\n', 0, 0).trimmed();
    if (!error.nativeErrorCode().isEmpty())
        text += QStringLiteral(" (") + error.nativeErrorCode() + u')';
    return LbxError(DatabaseErrors::CommandFailed, text);
}

// A statement that returns rows can still fail after them: SQLite commits an INSERT ... RETURNING
// outside a transaction only when its last row has been read (a full disk shows there), and a
// server that sends rows one by one reports a failure among them when it is reached. The rows
// read before it belong to a statement that did not take effect.
void ThrowIfFailedAfterRows(QSqlQuery& query, const QSqlError& error)
{
    if (!error.isValid())
        return;
    const LbxError failure = SqlFailure(error);
    query.finish();
    throw failure;
}

void ThrowIfFailedAfterRows(QSqlQuery& query)
{
    ThrowIfFailedAfterRows(query, query.lastError());
}

// Reads the query's rows left into values (the fields of each row in turn); the count of rows.
qsizetype ReadRest(const SqlDialect& dialect, QSqlQuery& query, int count, QList<QVariant>& values, QSqlError& failure,
                   SqlDialect::RowCursor& cursor)
{
    qsizetype rows = 0;
    for (;;) {
        const qsizetype end = (rows + 1) * count;
        if (values.capacity() < end)
            values.reserve(end * 2);
        values.resize(end);
        if (!dialect.NextRow(query, values.data() + rows * count, count, failure, cursor))
            break;
        ++rows;
    }
    values.resize(rows * count);
    return rows;
}

QString NewConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("lbx-connection-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

// The connection string (and its password) is not kept: the Qt connection holds what it needs to
// reconnect.
DatabaseConnection::DatabaseConnection(const QString& connectionString) : m_name(NewConnectionName())
{
    ConnectionInfo info;
    info.SetConnectionString(connectionString);
    m_dialect = &SqlDialect::For(info);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(m_dialect->DriverName(), m_name);
        try {
            m_dialect->Configure(database, info);
        } catch (...) {
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw;
        }
    }
    try {
        Open();
    } catch (...) {
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

DatabaseConnection::~DatabaseConnection()
{
    for (const std::shared_ptr<CompiledProcedure>& procedure : std::as_const(m_procedures))
        procedure->ForgetPrepared();
    m_procedures.clear();
    {
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseConnection::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

void DatabaseConnection::Open()
{
    QSqlDatabase database = Database();
    if (!database.open()) {
        const QString text = database.lastError().text().section(u'\n', 0, 0).trimmed();
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("Cannot open the database: ") + text);
    }
    m_dialect->StartSession(database);
    m_lost = false;
}

void DatabaseConnection::Reconnect()
{
    SettleStream();
    for (const std::shared_ptr<CompiledProcedure>& procedure : std::as_const(m_procedures))
        procedure->ForgetPrepared();
    Database().close();
    m_lost = true;
    Open();
}

bool DatabaseConnection::LinkBroken() const
{
    return m_dialect->LinkBroken(Database());
}

bool DatabaseConnection::IsAlive()
{
    SettleStream();
    QSqlQuery probe(Database());
    return probe.exec(QStringLiteral("SELECT 1"));
}

void DatabaseConnection::NoteFailure()
{
    if (m_transactionDepth == 0 && m_dialect->CanLoseConnection() && !IsAlive())
        m_lost = true;
}

template <typename Operation> auto DatabaseConnection::RetryOnBrokenLink(Operation operation) -> decltype(operation())
{
    if (m_lost && m_transactionDepth == 0)
        Reconnect();
    try {
        return operation();
    } catch (const LbxError&) {
        NoteFailure();
        if (!m_lost)
            throw;
    }
    Reconnect();
    return operation();
}

std::shared_ptr<RecordSet> DatabaseConnection::ExecuteText(const QString& sql, const QList<QVariant>& values)
{
    SettleStream();
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values.at(i);
            // The driver sends a null QString as NULL; NULL is an empty QVariant here.
            const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
            if (nullText) {
                query.bindValue(i, QVariant(QStringLiteral("")));
            } else if (value.typeId() == QMetaType::QDateTime && !value.isNull()) {
                // A date and time is written in the stored text form that procedures bind, so that
                // SQLite reads it back as a date and not as the driver's ISO text.
                const QDateTime stamp = value.toDateTime();
                query.bindValue(i, SqlDialect::DateText(DateSerial::FromDateAndTime(stamp.date(), stamp.time())));
            } else {
                query.bindValue(i, value);
            }
        }
        ok = query.exec();
    }
    if (!ok)
        throw SqlFailure(query.lastError());
    std::shared_ptr<const RecordSet::Columns> columns;
    return query.isSelect() ? ReadRows(query, columns) : nullptr;
}

const std::shared_ptr<const RecordSet::Columns>&
DatabaseConnection::ColumnsOf(QSqlQuery& query, std::shared_ptr<const RecordSet::Columns>& columns)
{
    if (!columns) {
        const QSqlRecord record = query.record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        columns = std::make_shared<const RecordSet::Columns>(names);
    }
    return columns;
}

// A reading of rows whose reader runs now.
struct DatabaseConnection::RowStream
{
    QSqlQuery& query;
    const int count;
    SqlDialect::RowCursor cursor;
    // The rows read ahead when another statement had to run, and how many of them are used.
    QList<QVariant> rest;
    qsizetype restRows = 0;
    qsizetype nextRest = 0;
    bool settled = false;
    QSqlError failure;
};

std::shared_ptr<RecordSet> DatabaseConnection::ReadRows(QSqlQuery& query,
                                                        std::shared_ptr<const RecordSet::Columns>& columns) const
{
    const int count = ColumnsOf(query, columns)->names.size();
    QList<QVariant> values;
    // Room for a screenful of rows before the list first has to grow.
    values.reserve(count * 32);
    QSqlError failure;
    SqlDialect::RowCursor cursor;
    const qsizetype rows = ReadRest(*m_dialect, query, count, values, failure, cursor);
    ThrowIfFailedAfterRows(query, failure);
    return std::make_shared<RecordSet>(columns, std::move(values), rows, *m_dialect);
}

bool DatabaseConnection::TableExists(const QString& table)
{
    return RetryOnBrokenLink([&] { return !ExecuteText(m_dialect->TableExistsQuery(), {table})->AtEnd(); });
}

bool DatabaseConnection::ColumnExists(const QString& table, const QString& column)
{
    return RetryOnBrokenLink([&] { return !ExecuteText(m_dialect->ColumnExistsQuery(), {table, column})->AtEnd(); });
}

void DatabaseConnection::EnsureCatalog()
{
    if (m_catalogExists || (m_catalogExists = TableExists(CatalogTable)))
        return;
    ExecuteText(QStringLiteral("CREATE TABLE IF NOT EXISTS lbx_procedures ("
                               "name VARCHAR(128) NOT NULL, engine VARCHAR(16) NOT NULL, "
                               "parameters TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY (name, engine))"));
    m_catalogExists = true;
}

void DatabaseConnection::StoreProcedure(const StoredProcedure& procedure)
{
    // A body that refers to a parameter it does not declare is refused now, not at its first call.
    m_dialect->Compile(procedure);
    RetryOnBrokenLink([&] {
        EnsureCatalog();
        ExecuteText(QStringLiteral("INSERT INTO lbx_procedures (name, engine, parameters, body) VALUES (?, ?, ?, ?) "
                                   "ON CONFLICT (name, engine) DO UPDATE "
                                   "SET parameters = excluded.parameters, body = excluded.body"),
                    {procedure.Name().toLower(), procedure.Engine(), procedure.ParameterText(), procedure.Body()});
    });
    ForgetProcedure(procedure.Name());
}

void DatabaseConnection::DropProcedure(const QString& name)
{
    RetryOnBrokenLink([&] {
        if (TableExists(CatalogTable))
            ExecuteText(QStringLiteral("DELETE FROM lbx_procedures WHERE name = ?"), {name.toLower()});
    });
    ForgetProcedure(name);
}

void DatabaseConnection::ForgetProcedure(const QString& name)
{
    for (auto kept = m_procedures.begin(); kept != m_procedures.end();) {
        if (kept.key().compare(name, Qt::CaseInsensitive) == 0)
            kept = m_procedures.erase(kept);
        else
            ++kept;
    }
}

bool DatabaseConnection::ProcedureExists(const QString& name)
{
    try {
        Procedure(name);
        return true;
    } catch (const LbxError& error) {
        if (error.Number() == DatabaseErrors::ProcedureNotFound)
            return false;
        throw;
    }
}

QSet<QString> DatabaseConnection::ProcedureNames()
{
    const std::shared_ptr<RecordSet> rows = RetryOnBrokenLink([&]() -> std::shared_ptr<RecordSet> {
        if (!m_catalogExists && !(m_catalogExists = TableExists(CatalogTable)))
            return nullptr;
        return ExecuteText(QStringLiteral("SELECT name FROM lbx_procedures WHERE engine = '' OR engine = ?"),
                           {m_dialect->Engine()});
    });
    QSet<QString> names;
    for (; rows && !rows->AtEnd(); rows->MoveNext())
        names.insert(rows->Field(0).ToText());
    return names;
}

std::shared_ptr<CompiledProcedure> DatabaseConnection::Procedure(const QString& name)
{
    // Kept under the spelling the caller used too, so a repeated call makes no lower-case key.
    if (const auto found = m_procedures.constFind(name); found != m_procedures.constEnd())
        return *found;
    const QString key = name.toLower();
    if (const auto found = m_procedures.constFind(key); found != m_procedures.constEnd()) {
        m_procedures.insert(name, *found);
        return *found;
    }

    const std::shared_ptr<RecordSet> rows = RetryOnBrokenLink([&]() -> std::shared_ptr<RecordSet> {
        if (!m_catalogExists && !(m_catalogExists = TableExists(CatalogTable)))
            return nullptr;
        return ExecuteText(QStringLiteral("SELECT engine, parameters, body FROM lbx_procedures "
                                          "WHERE name = ? AND (engine = '' OR engine = ?) ORDER BY engine DESC"),
                           {key, m_dialect->Engine()});
    });
    if (!rows || rows->AtEnd()) {
        throw LbxError(DatabaseErrors::ProcedureNotFound,
                       QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    }
    // The engine's own variant sorts before the plain procedure.
    const StoredProcedure definition =
        StoredProcedure::FromCatalog(name, rows->Field(0).ToText(), rows->Field(1).ToText(), rows->Field(2).ToText());
    auto compiled = std::make_shared<CompiledProcedure>(m_dialect->Compile(definition));
    m_procedures.insert(key, compiled);
    m_procedures.insert(name, compiled);
    return compiled;
}

QList<QVariant> DatabaseConnection::BindValues(const CompiledProcedure& procedure,
                                               const QList<QueryParameter>& parameters) const
{
    const QList<StoredProcedure::Parameter>& declared = procedure.definition.Parameters();
    if (parameters.size() > declared.size()) {
        throw LbxError(DatabaseErrors::TooManyArguments,
                       QStringLiteral("Procedure or function %1 has too many arguments specified.")
                           .arg(procedure.definition.Name()));
    }
    // Parameters left out at the end take their declared default; one without a default is missing.
    for (int i = int(parameters.size()); i < declared.size(); ++i) {
        if (!declared.at(i).defaultsToNull) {
            throw LbxError(DatabaseErrors::MissingArgument,
                           QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                               .arg(procedure.definition.Name(), declared.at(i).name));
        }
    }
    QList<QVariant> values;
    values.reserve(declared.size());
    for (int i = 0; i < declared.size(); ++i) {
        QueryParameter::Value value =
            i < parameters.size() ? parameters.at(i).value : QueryParameter::Value(QueryParameter::Null{});
        // A text parameter declared with a length keeps that many characters, as in T-SQL.
        if (auto* text = std::get_if<QString>(&value); text && declared.at(i).length > 0)
            *text = RUtils::LeftWhole(*text, declared.at(i).length);
        values.append(m_dialect->BindValue(value, declared.at(i).type));
    }
    return values;
}

void DatabaseConnection::Begin(bool writes)
{
    SettleStream();
    QSqlQuery query(Database());
    if (!query.exec(m_dialect->BeginStatement(writes)))
        throw SqlFailure(query.lastError());
    ++m_transactionDepth;
}

void DatabaseConnection::Commit()
{
    SettleStream();
    QSqlQuery query(Database());
    if (query.exec(QStringLiteral("COMMIT"))) {
        --m_transactionDepth;
        return;
    }
    // A commit that fails (another writer holds the file) leaves the transaction open.
    const LbxError failure = SqlFailure(query.lastError());
    Rollback();
    throw failure;
}

void DatabaseConnection::Rollback()
{
    SettleStream();
    QSqlQuery query(Database());
    query.exec(QStringLiteral("ROLLBACK"));
    --m_transactionDepth;
}

std::shared_ptr<QSqlQuery> DatabaseConnection::PreparedQuery(CompiledStatement& statement)
{
    if (statement.prepared && statement.prepared.use_count() == 1)
        return statement.prepared;
    auto query = std::make_shared<QSqlQuery>(Database());
    query->setForwardOnly(true);
    if (!query->prepare(statement.sql))
        throw SqlFailure(query->lastError());
    if (!statement.prepared)
        statement.prepared = query;
    return query;
}

void DatabaseConnection::Execute(QSqlQuery& query, const CompiledStatement& statement, const QList<QVariant>& values)
{
    SettleStream();
    for (int k = 0; k < statement.parameterIndexes.size(); ++k)
        query.bindValue(k, values.at(statement.parameterIndexes.at(k)));
    if (!query.exec()) {
        const LbxError failure = SqlFailure(query.lastError());
        query.finish();
        throw failure;
    }
}

QList<std::shared_ptr<RecordSet>> DatabaseConnection::RunStatements(CompiledProcedure& procedure,
                                                                    const QList<QVariant>& values, bool wantRows)
{
    QList<std::shared_ptr<RecordSet>> results;
    for (CompiledStatement& statement : procedure.statements) {
        const std::shared_ptr<QSqlQuery> prepared = PreparedQuery(statement);
        QSqlQuery& query = *prepared;
        Execute(query, statement, values);
        if (query.isSelect()) {
            if (wantRows) {
                results.append(ReadRows(query, statement.columns));
            } else {
                while (query.next()) {
                }
                ThrowIfFailedAfterRows(query);
            }
        }
        query.finish();
    }
    return results;
}

void DatabaseConnection::SettleStream()
{
    if (m_stream == nullptr)
        return;
    RowStream& stream = *m_stream;
    m_stream = nullptr;
    stream.restRows = ReadRest(*m_dialect, stream.query, stream.count, stream.rest, stream.failure, stream.cursor);
    stream.query.finish();
    stream.settled = true;
}

bool DatabaseConnection::NextStreamRow(RowStream& stream, QVariant* row) const
{
    if (!stream.settled)
        return m_dialect->NextRow(stream.query, row, stream.count, stream.failure, stream.cursor);
    if (stream.nextRest >= stream.restRows)
        return false;
    QVariant* const from = stream.rest.data() + stream.nextRest * stream.count;
    std::move(from, from + stream.count, row);
    ++stream.nextRest;
    return true;
}

bool DatabaseConnection::StreamStatement(CompiledStatement& statement, const QList<QVariant>& values, RowReader& reader,
                                         bool& delivered)
{
    const std::shared_ptr<QSqlQuery> prepared = PreparedQuery(statement);
    QSqlQuery& query = *prepared;
    Execute(query, statement, values);
    // The query lets its rows go on every way out, the reader's failures included.
    const std::unique_ptr<QSqlQuery, void (*)(QSqlQuery*)> finish(&query, [](QSqlQuery* q) { q->finish(); });
    if (!query.isSelect())
        return false;
    const std::shared_ptr<const RecordSet::Columns> columns = ColumnsOf(query, statement.columns);
    RowStream stream{query, int(columns->names.size()), {}, {}, 0, 0, false, {}};
    RecordSet rows(columns, QList<QVariant>(stream.count), 0, *m_dialect);
    // The first row is read before the reader begins, so that a call that fails at once leaves the
    // reader as it was.
    bool more = NextStreamRow(stream, rows.m_values.data());
    ThrowIfFailedAfterRows(query, stream.failure);
    reader.Begin(rows, 0);
    while (more) {
        rows.m_rowCount = 1;
        rows.m_current = 0;
        delivered = true;
        bool wanted = false;
        // A statement run from the message loop inside the reader first reads the rest of these
        // rows (SettleStream): a write must not find this reading holding the file's old state.
        m_stream = &stream;
        try {
            wanted = reader.Row(rows);
        } catch (...) {
            if (m_stream == &stream)
                m_stream = nullptr;
            throw ReaderFailure{std::current_exception()};
        }
        if (m_stream == &stream)
            m_stream = nullptr;
        if (!wanted)
            break;
        more = NextStreamRow(stream, rows.m_values.data());
        ThrowIfFailedAfterRows(query, stream.failure);
    }
    rows.m_rowCount = 0;
    return true;
}

void DatabaseConnection::Feed(RecordSet& rows, RowReader& reader)
{
    reader.Begin(rows, rows.RowCount());
    try {
        while (!rows.AtEnd() && reader.Row(rows))
            rows.MoveNext();
    } catch (...) {
        throw ReaderFailure{std::current_exception()};
    }
}

bool DatabaseConnection::ReadProcedure(const QString& name, const QList<QueryParameter>& parameters, RowReader& reader)
{
    const std::shared_ptr<CompiledProcedure> procedure = Procedure(name);
    // The reader may let the message loop run, and a call made there must not cost this one its rows.
    const bool streams =
        procedure->statements.size() == 1 && !procedure->writes && m_dialect->ReadsRowsBesideOtherStatements();
    if (!streams) {
        const QList<std::shared_ptr<RecordSet>> results = RunProcedure(name, parameters, true);
        if (results.isEmpty())
            return false;
        Feed(*results.last(), reader);
        return true;
    }
    const QList<QVariant> values = BindValues(*procedure, parameters);
    // As RunProcedure runs a single statement that only reads: outside a transaction on an engine
    // whose link can break, a link found broken is remade and the call run once more, unless the
    // reader has had rows of it.
    const bool mayRunAgain = m_transactionDepth == 0 && m_dialect->CanLoseConnection();
    if (m_lost && m_transactionDepth == 0)
        Reconnect();
    bool delivered = false;
    try {
        return StreamStatement(procedure->statements.front(), values, reader, delivered);
    } catch (const LbxError&) {
        NoteFailure();
        if (!mayRunAgain || delivered || !m_lost)
            throw;
    }
    Reconnect();
    return StreamStatement(procedure->statements.front(), values, reader, delivered);
}

QList<std::shared_ptr<RecordSet>>
DatabaseConnection::RunProcedure(const QString& name, const QList<QueryParameter>& parameters, bool wantRows)
{
    const std::shared_ptr<CompiledProcedure> kept = Procedure(name);
    CompiledProcedure& procedure = *kept;
    const QList<QVariant> values = BindValues(procedure, parameters);
    const bool several = procedure.statements.size() > 1;
    const bool ownTransaction =
        m_transactionDepth == 0 && (several || (m_dialect->CanLoseConnection() && procedure.writes));
    if (!ownTransaction && m_transactionDepth == 0 && m_dialect->CanLoseConnection()) {
        // One statement that only reads is a call that may run twice: on a link found broken it
        // is run again after the link is remade, with no transaction around it (one round trip).
        return RetryOnBrokenLink([&] { return RunStatements(procedure, values, wantRows); });
    }
    if (!ownTransaction) {
        if (m_lost && m_transactionDepth == 0)
            Reconnect();
        try {
            return RunStatements(procedure, values, wantRows);
        } catch (const LbxError&) {
            NoteFailure();
            throw;
        }
    }

    // Nothing of the call has run until the transaction has begun, so beginning may be repeated.
    RetryOnBrokenLink([&] { Begin(procedure.writes); });
    try {
        QList<std::shared_ptr<RecordSet>> results = RunStatements(procedure, values, wantRows);
        Commit();
        return results;
    } catch (const LbxError&) {
        if (m_transactionDepth > 0)
            Rollback();
        NoteFailure();
        throw;
    }
}

void DatabaseConnection::ExecuteAsWritten(const QString& batch)
{
    SettleStream();
    const QStringList statements = SqlText::SplitStatements(batch);
    if (StoredProcedure::IsCreateBatch(batch) || StoredProcedure::IsDropBatch(batch, nullptr) ||
        std::any_of(statements.begin(), statements.end(), ExecCommand::IsExec)) {
        ExecuteBatch(batch);
        return;
    }
    try {
        m_dialect->RunAsWritten(Database(), m_dialect->TranslateScriptStatement(m_dialect->ReplaceNow(batch)));
    } catch (const LbxError&) {
        NoteFailure();
        throw;
    }
}

void DatabaseConnection::ExecuteBatch(const QString& batch)
{
    if (StoredProcedure::IsCreateBatch(batch)) {
        const StoredProcedure procedure = StoredProcedure::Parse(batch);
        if (procedure.Engine().isEmpty() || procedure.Engine() == m_dialect->Engine())
            StoreProcedure(procedure);
        return;
    }
    QString dropped;
    if (StoredProcedure::IsDropBatch(batch, &dropped)) {
        DropProcedure(dropped);
        return;
    }
    const QStringList statements = SqlText::SplitStatements(batch);
    if (statements.isEmpty())
        return;

    RetryOnBrokenLink([&] { Begin(true); });
    try {
        for (const QString& statement : statements) {
            if (ExecCommand::IsExec(statement)) {
                const ExecCommand exec = ExecCommand::Parse(statement);
                RunProcedure(exec.Procedure(), exec.Arguments(), false);
            } else {
                ExecuteText(m_dialect->TranslateScriptStatement(m_dialect->ReplaceNow(statement)));
            }
        }
        Commit();
    } catch (const LbxError&) {
        if (m_transactionDepth > 0)
            Rollback();
        NoteFailure();
        throw;
    }
}

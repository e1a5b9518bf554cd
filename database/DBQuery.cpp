/*
 * Gathers the parameters of one stored procedure and runs it through a shared connection. Init
 * comes first, then the Add methods in the order the parameters are to be passed, then one of the
 * open, read or execute methods. Those methods turn an LbxError into a log entry and an empty,
 * null or false result, so callers test the result instead of catching. Parameters stay after a
 * run, so the same call can be repeated.
 */
#include "database/DBQuery.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/ErrorLogging.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/TextHelpers.h"

void DBQuery::Init(std::shared_ptr<DatabaseConnection> connection, const QString& procedureName)
{
    // Nothing is checked here: a missing connection or procedure fails, and is logged, when the
    // call runs.
    m_connection = std::move(connection);
    // Dropping the old parameters lets one object serve for several calls in turn.
    m_procedure = procedureName;
    m_parameters.clear();
}

void DBQuery::Append(const QString& name, QueryParameter::Kind kind, qint32 size, QueryParameter::Value value)
{
    m_parameters.append(QueryParameter{name, kind, size, std::move(value)});
}

void DBQuery::AddIntParameter(const QString& Name, qint32 Value)
{
    Append(Name, QueryParameter::Kind::Integer, 0, Value);
}

void DBQuery::AddBooleanParameter(const QString& Name, bool Value)
{
    Append(Name, QueryParameter::Kind::Boolean, 0, Value);
}

void DBQuery::AddStringParameter(const QString& Name, const QString& Value, qint32 MaxLen)
{
    if (MaxLen < 0)
        throw LbxError(LbxError::InvalidCall);
    // A text of exactly MaxLen characters passes whole. Seven characters with a limit of 5 are
    // shortened, and the name is noted for ReportCuts.
    if (Value.size() > MaxLen)
        m_cut.append(Name);
    Append(Name, QueryParameter::Kind::VarWChar, MaxLen, RUtils::LeftWhole(Value, MaxLen));
}

void DBQuery::ReportCuts() const
{
    if (m_cut.isEmpty())
        return;
    QStringList fields;
    // The "@" of a parameter name is dropped for the operator, so @Company is shown as Company.
    for (const QString& name : m_cut)
        fields.append(name.startsWith(u'@') ? name.mid(1) : name);
    RUtils::ShowInfo(QStringLiteral("Some text was too long to be stored whole and has been shortened: ") +
                         fields.join(QStringLiteral(", ")),
                     QStringLiteral("Note"));
}

void DBQuery::AddMemoParameter(const QString& Name, const QString& Value, bool)
{
    // The declared size follows the text, so nothing is cut, and the extra one keeps it above zero
    // for an empty text.
    Append(Name, QueryParameter::Kind::VarWChar, static_cast<qint32>(Value.size()) + 1, Value);
}

void DBQuery::AddDateParameter(const QString& Name, double Value)
{
    // The wrapper marks the number as a date, so it is not taken for a plain double.
    Append(Name, QueryParameter::Kind::Date, 0, QueryParameter::DateSerial{Value});
}

void DBQuery::AddNULLParameter(const QString& Name)
{
    Append(Name, QueryParameter::Kind::Empty, 0, QueryParameter::Null{});
}

void DBQuery::AddBinaryParameter(const QString& Name, const std::optional<QByteArray>& Value)
{
    // No value is sent as null with a size of 1, while an empty byte array is sent as real data of
    // size 0.
    if (!Value) {
        Append(Name, QueryParameter::Kind::Binary, 1, QueryParameter::Null{});
        return;
    }
    Append(Name, QueryParameter::Kind::Binary, static_cast<qint32>(Value->size()), *Value);
}

// Failures leave here as exceptions; the public methods catch and log them.
QList<std::shared_ptr<RecordSet>> DBQuery::Run(bool wantRows)
{
    if (!m_connection)
        throw DatabaseErrors::NoConnectionFailure();
    return m_connection->RunProcedure(m_procedure, m_parameters, wantRows);
}

std::shared_ptr<RecordSet> DBQuery::OpenQuery()
{
    try {
        const QList<std::shared_ptr<RecordSet>> results = Run(true);
        // When the procedure returns several result sets, the last one counts. Null means either a
        // failure or no result set at all.
        return results.isEmpty() ? nullptr : results.last();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("OpenQuery ") + m_procedure);
        return nullptr;
    }
}

bool DBQuery::ReadQuery(RowReader& reader)
{
    // The connection stays while the reader runs, even if the caller lets go of this query.
    const std::shared_ptr<DatabaseConnection> connection = m_connection;
    // Copies are used from here on, so the reader may refill or destroy this query while rows are
    // still arriving.
    const QString procedure = m_procedure;
    const QList<QueryParameter> parameters = m_parameters;
    try {
        if (!connection)
            throw DatabaseErrors::NoConnectionFailure();
        return connection->ReadProcedure(procedure, parameters, reader);
    } catch (const DatabaseConnection::ReaderFailure& failure) {
        // An exception raised by the reader itself goes back to the caller in its original form
        // and is not logged as a database error.
        std::rethrow_exception(failure.error);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("OpenQuery ") + procedure);
        return false;
    }
}

QList<std::shared_ptr<RecordSet>> DBQuery::OpenQueryResultSets()
{
    try {
        return Run(true);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("OpenQuery ") + m_procedure);
        return {};
    }
}

std::optional<qint32> DBQuery::OpenQueryReturnOptionalLong()
{
    try {
        const QList<std::shared_ptr<RecordSet>> results = Run(true);
        if (results.isEmpty() || results.last()->AtEnd()) {
            // A missing row is thrown inside the try block so that it is logged and answered like
            // any other failure.
            throw DatabaseErrors::NoCurrentRecordFailure();
        }
        return results.last()->Field(0).ToLong();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(),
                               QStringLiteral("OpenQueryReturnLong ") + m_procedure);
        return std::nullopt;
    }
}

std::optional<qint32> DBQuery::OpenQueryReturnedId()
{
    // The first result set that has a row supplies the id: with an empty set followed by one
    // holding 57, the answer is 57. Unlike OpenQueryReturnOptionalLong, finding no row is not
    // logged.
    for (const std::shared_ptr<RecordSet>& rows : OpenQueryResultSets()) {
        if (rows && !rows->AtEnd())
            return rows->Field(0).ToLong();
    }
    return std::nullopt;
}

qint32 DBQuery::OpenQueryReturnLong()
{
    // A failure and a stored 0 look alike here; callers that must tell them apart need the
    // optional form.
    return OpenQueryReturnOptionalLong().value_or(0);
}

bool DBQuery::ExecuteQuery()
{
    try {
        Run(false);
        return true;
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("ExecuteQuery ") + m_procedure);
        return false;
    }
}

void DBQuery::Destroy()
{
    // Only this query's share is released, so the connection lives on while others hold it. A run
    // after this is logged as having no connection until Init is called again.
    m_connection.reset();
    m_parameters.clear();
}

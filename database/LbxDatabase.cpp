/*
 * Holds the program's connection and sends stored-procedure calls through it. The public calls
 * wrap their value as a positional argument, add a function that can describe the call, and end in
 * OpenAll when rows are wanted or in Run when they are not. Those two trap LbxError and log it, so
 * callers see a failure only as a missing result. CreateQuery stands apart and hands out a query
 * object for the caller to fill and execute. Init has to come first, because until then there is
 * no connection to use.
 */
#include "database/LbxDatabase.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseVersioning.h"
#include "database/ErrorLogging.h"
#include "database/ExecCommand.h"
#include "foundation/LbxError.h"

namespace {

QueryParameter LongArgument(qint32 value)
{
    // An integer needs no declared length, hence the size 0; StringArgument passes on the caller's
    // size.
    return QueryParameter{QString(), QueryParameter::Kind::Integer, 0, value};
}

QueryParameter StringArgument(const QString& value, qint16 size)
{
    return QueryParameter{QString(), QueryParameter::Kind::VarChar, size, value};
}

// "<operation> <procedure>,<value>"
std::function<QString()> LongLocation(const char* operation, const QString& procedureName, qint32 value)
{
    // The capture copies the procedure name and the value, but of the operation only the pointer.
    // Pass a string literal there, or other text that outlives the returned function.
    return [=] { return QString::fromLatin1(operation) + u' ' + procedureName + u',' + QString::number(value); };
}

std::function<QString()> NameLocation(const char* operation, const QString& name)
{
    // The argument's value is left out of this text, so a failed string call is logged with its
    // procedure name alone.
    return [=] { return QString::fromLatin1(operation) + u' ' + name; };
}

} // namespace

LbxDatabase& LbxDatabase::Instance()
{
    // Constructed on the first call; C++ guarantees a single construction even when threads arrive
    // together.
    static LbxDatabase instance;
    return instance;
}

void LbxDatabase::Init(const QString& connectionString)
{
    // Kept before connecting, so that RemakeConnection can try again with the same string after a
    // failed Init.
    m_connectionString = connectionString;
    RemakeConnection();
}

void LbxDatabase::RemakeConnection()
{
    // The old connection goes before the new one opens, so there is never more than one.
    m_connection.reset();
    // The member was emptied first, so if this constructor throws it stays null and later calls
    // are logged as having no connection.
    m_connection = std::make_shared<DatabaseConnection>(m_connectionString);
    DatabaseVersioning(*m_connection);
}

DBQuery LbxDatabase::CreateQuery(const QString& procedureName) const
{
    // Nothing runs here. The caller adds parameters and executes the query itself, as the setters
    // of LbxAdminDatabase do, so the trap in Run does not cover it.
    DBQuery query;
    query.Init(m_connection, procedureName);
    return query;
}

std::shared_ptr<RecordSet> LbxDatabase::Open(const QString& procedureName, const QList<QueryParameter>& parameters,
                                             const Location& location)
{
    const QList<std::shared_ptr<RecordSet>> results = OpenAll(procedureName, parameters, location);
    // Of three result sets the third is returned. The test for an empty list is needed because
    // last() must not be called on one, and OpenAll returns one after a failure.
    return results.isEmpty() ? nullptr : results.last();
}

QList<std::shared_ptr<RecordSet>>
LbxDatabase::OpenAll(const QString& procedureName, const QList<QueryParameter>& parameters, const Location& location)
{
    try {
        // Tested inside the try, so that a call before Init or after Shutdown is logged like any
        // other failure.
        if (!m_connection) {
            throw DatabaseErrors::NoConnectionFailure();
        }
        return m_connection->RunProcedure(procedureName, parameters);
    } catch (const LbxError& error) {
        // Only LbxError is trapped; an exception of another type passes through to the caller.
        ErrorLogging::LogError(error.Number(), error.Description(), location());
        return {};
    }
}

// Has the same trap as OpenAll but returns nothing, so the caller cannot tell a logged failure
// from success.
void LbxDatabase::Run(const QString& procedureName, const QList<QueryParameter>& parameters, const Location& location)
{
    try {
        if (!m_connection) {
            throw DatabaseErrors::NoConnectionFailure();
        }
        m_connection->RunProcedure(procedureName, parameters, false);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), location());
    }
}

std::shared_ptr<RecordSet> LbxDatabase::CreateQueryLong(const QString& procedureName, qint32 value)
{
    return Open(procedureName, {LongArgument(value)}, LongLocation("CreateQueryLong", procedureName, value));
}

std::shared_ptr<RecordSet> LbxDatabase::CreateQueryString(const QString& procedureName, const QString& value,
                                                          qint16 size)
{
    return Open(procedureName, {StringArgument(value, size)}, NameLocation("CreateQueryString", procedureName));
}

QList<std::shared_ptr<RecordSet>> LbxDatabase::CreateQueryLongResults(const QString& procedureName, qint32 value)
{
    // Logged under the same operation name as the single-result call, so the log does not tell the
    // two apart.
    return OpenAll(procedureName, {LongArgument(value)}, LongLocation("CreateQueryLong", procedureName, value));
}

QList<std::shared_ptr<RecordSet>> LbxDatabase::CreateQueryStringResults(const QString& procedureName,
                                                                        const QString& value, qint16 size)
{
    return OpenAll(procedureName, {StringArgument(value, size)}, NameLocation("CreateQueryString", procedureName));
}

std::shared_ptr<RecordSet> LbxDatabase::CreateQueryNoArgs(const QString& command)
{
    const Location location = NameLocation("CreateQueryNoArgs", command);
    if (!ExecCommand::IsExec(command))
        return Open(command, {}, location);
    // Parse can throw before Open and its trap are reached, so it needs a trap of its own. For
    // example, "EXEC Find 5, 'O''Neil', NULL" becomes a call of Find with the arguments 5, O'Neil
    // and NULL.
    try {
        const ExecCommand exec = ExecCommand::Parse(command);
        return Open(exec.Procedure(), exec.Arguments(), location);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), location());
        return nullptr;
    }
}

void LbxDatabase::RunQueryNoArgs(const QString& procedureName)
{
    Run(procedureName, {}, NameLocation("RunQueryNoArgs", procedureName));
}

void LbxDatabase::RunQueryLong(const QString& procedureName, qint32 value)
{
    Run(procedureName, {LongArgument(value)}, LongLocation("RunQueryLong", procedureName, value));
}

void LbxDatabase::RunQueryString(const QString& procedureName, const QString& value, qint16 size)
{
    Run(procedureName, {StringArgument(value, size)}, NameLocation("RunQueryString", procedureName));
}

// Test the result for null before use: that is what a failure gives, here and in the other
// Open...Record calls.
std::shared_ptr<RecordSet> LbxDatabase::OpenVisitorRecord(qint32 visitorId)
{
    return CreateQueryLong(QStringLiteral("OpenVisitor"), visitorId);
}

std::shared_ptr<RecordSet> LbxDatabase::OpenVisitorRecordFast(qint32 visitorId)
{
    return CreateQueryLong(QStringLiteral("OpenVisitorFast"), visitorId);
}

std::shared_ptr<RecordSet> LbxDatabase::OpenStaffRecord(qint32 staffId)
{
    return CreateQueryLong(QStringLiteral("OpenStaff"), staffId);
}

std::shared_ptr<RecordSet> LbxDatabase::OpenStaffRecordFast(qint32 staffId)
{
    return CreateQueryLong(QStringLiteral("OpenStaffFast"), staffId);
}

std::shared_ptr<RecordSet> LbxDatabase::OpenEventRecord(qint32 eventId)
{
    return CreateQueryLong(QStringLiteral("OpenEvent"), eventId);
}

std::shared_ptr<RecordSet> LbxDatabase::OpenAppointmentRecord(qint32 appointmentId)
{
    // A failure is logged under the inner call's name: for id 17 the text is "CreateQueryLong
    // OpenAppointment,17".
    return CreateQueryLong(QStringLiteral("OpenAppointment"), appointmentId);
}

// The main program's one database object: it owns the connection to the shared database and
// makes every stored-procedure call of the program. The program-wide instance is created on first
// use, without a connection; the shell gives it the connection string with Init before anything
// else runs. Every connection it makes passes through the schema check and upgrade
// (DatabaseVersioning) before Init or RemakeConnection returns.
//
// Init and RemakeConnection raise a connection failure to their caller. Every query operation
// traps its own failure: the error goes to the error logger with the operation's location text
// and the operation returns as if nothing had been found (no result set, or nothing).
#pragma once

#include "database/DBQuery.h"
#include "database/RecordSet.h"

#include <QString>
#include <functional>
#include <memory>

class DatabaseConnection;

class LbxDatabase
{
public:
    static LbxDatabase& Instance();

    // The open connection; none before Init.
    std::shared_ptr<DatabaseConnection> dbConn() const { return m_connection; }

    void Init(const QString& connectionString);
    // Releases the connection, opens a new one with the kept string and runs the schema check
    // on it. Throws LbxError when the connection cannot be opened (and then has none).
    void RemakeConnection();
    // Releases the connection. The program calls it at shut-down, before its application object
    // goes: Qt's connections must not outlive that.
    void Shutdown() { m_connection.reset(); }

    DBQuery CreateQuery(const QString& procedureName) const;
    std::shared_ptr<RecordSet> CreateQueryLong(const QString& procedureName, qint32 value);
    // The text goes whole, declared with the given size.
    std::shared_ptr<RecordSet> CreateQueryString(const QString& procedureName, const QString& value, qint16 size);
    // A procedure without parameters, or a command "EXEC name args" (prefix in any letter case).
    std::shared_ptr<RecordSet> CreateQueryNoArgs(const QString& command);
    // The same two calls for a procedure that answers with several result sets: every
    // row-returning statement's rows, in order; empty after a failure (logged).
    QList<std::shared_ptr<RecordSet>> CreateQueryLongResults(const QString& procedureName, qint32 value);
    QList<std::shared_ptr<RecordSet>> CreateQueryStringResults(const QString& procedureName, const QString& value,
                                                               qint16 size);
    void RunQueryNoArgs(const QString& procedureName);
    void RunQueryLong(const QString& procedureName, qint32 value);
    void RunQueryString(const QString& procedureName, const QString& value, qint16 size);

    std::shared_ptr<RecordSet> OpenVisitorRecord(qint32 visitorId);
    std::shared_ptr<RecordSet> OpenVisitorRecordFast(qint32 visitorId);
    std::shared_ptr<RecordSet> OpenStaffRecord(qint32 staffId);
    std::shared_ptr<RecordSet> OpenStaffRecordFast(qint32 staffId);
    std::shared_ptr<RecordSet> OpenEventRecord(qint32 eventId);
    std::shared_ptr<RecordSet> OpenAppointmentRecord(qint32 appointmentId);

private:
    // The location text of a failed call, made only when a call fails.
    using Location = std::function<QString()>;
    // Runs the call; its last result set, or none (the error logged under the location text).
    std::shared_ptr<RecordSet> Open(const QString& procedureName, const QList<QueryParameter>& parameters,
                                    const Location& location);
    QList<std::shared_ptr<RecordSet>> OpenAll(const QString& procedureName, const QList<QueryParameter>& parameters,
                                              const Location& location);
    void Run(const QString& procedureName, const QList<QueryParameter>& parameters, const Location& location);

    QString m_connectionString;
    std::shared_ptr<DatabaseConnection> m_connection;
};

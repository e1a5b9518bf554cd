// One stored-procedure call with typed input parameters, appended in the procedure's declared
// order and bound by position, run for a result set, for one whole number or for no result.
// Running the same object again runs the same call.
//
// The Add operations trap nothing. The run operations trap their own failures: each hands the
// error to the error logger with its location text ("OpenQuery " and the procedure name, and so
// on) and then returns as if nothing had been found.
#pragma once

#include "database/QueryParameter.h"
#include "database/RecordSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DatabaseConnection;

class DBQuery
{
public:
    void Init(std::shared_ptr<DatabaseConnection> connection, const QString& procedureName);

    void AddIntParameter(const QString& Name, qint32 Value);
    void AddBooleanParameter(const QString& Name, bool Value);
    // The text cut to its first MaxLen characters (never between the halves of one character);
    // the declared size is MaxLen. A negative MaxLen throws LbxError (invalid procedure call).
    void AddStringParameter(const QString& Name, const QString& Value, qint32 MaxLen);
    // The whole text, declared with its length plus one (so 1 for an empty text); the flag that
    // callers pass changes nothing.
    void AddMemoParameter(const QString& Name, const QString& Value, bool Flag = false);
    // A date serial (days since 30 December 1899): the time of day goes with it.
    void AddDateParameter(const QString& Name, double Value);
    // A parameter that carries NULL.
    void AddNULLParameter(const QString& Name);
    // The bytes, declared with their count; nothing is NULL, declared with size 1.
    void AddBinaryParameter(const QString& Name, const std::optional<QByteArray>& Value);

    // The result set of the procedure's last statement that returned rows; none after a failure
    // or when no statement returned rows.
    std::shared_ptr<RecordSet> OpenQuery();
    // The rows of the result set that OpenQuery would return, handed to the reader as they are
    // read (DatabaseConnection::ReadProcedure), for a caller that keeps the rows its own way.
    // False after a failure of the call (logged as OpenQuery logs it) or when no statement
    // returned rows; a failure of the reader's own goes to the caller as it was thrown.
    bool ReadQuery(RowReader& reader);
    // The result sets of every statement that returned rows, in order.
    QList<std::shared_ptr<RecordSet>> OpenQueryResultSets();
    // The first column of the first row as a 32-bit whole number. 0 after a failure, and when
    // there is no row or the value is NULL (both logged as errors).
    qint32 OpenQueryReturnLong();
    // The same, but nothing for a failure, no row or NULL, so that a caller can tell them from 0.
    std::optional<qint32> OpenQueryReturnOptionalLong();
    // The first column of the first row that any statement returned. Nothing, and nothing
    // logged, when no statement returned a row: a save that found no record to change. A failure
    // of the call is logged as OpenQuery logs it and gives nothing too.
    std::optional<qint32> OpenQueryReturnedId();
    // Runs the procedure for its effect; a failure is logged and answers False, so that a caller
    // can keep what it was saving.
    bool ExecuteQuery();
    // Drops the command and its parameters; running afterwards fails as with no connection.
    void Destroy();

    // The names of the text parameters that AddStringParameter cut, in order, and a note to the
    // operator naming them when there are any: a window that stores typed texts calls it after its
    // save, so that no cut goes unsaid.
    const QStringList& CutParameters() const { return m_cut; }
    void ReportCuts() const;

    QString ProcedureName() const { return m_procedure; }
    const QList<QueryParameter>& Parameters() const { return m_parameters; }

private:
    QList<std::shared_ptr<RecordSet>> Run(bool wantRows);
    void Append(const QString& name, QueryParameter::Kind kind, qint32 size, QueryParameter::Value value);

    std::shared_ptr<DatabaseConnection> m_connection;
    QString m_procedure;
    QList<QueryParameter> m_parameters;
    QStringList m_cut;
};

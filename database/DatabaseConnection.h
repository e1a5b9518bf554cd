// One open connection to the database, with the engine's dialect, and the procedure mechanism
// on top of it: stored procedures live in the catalog table lbx_procedures inside the database
// (so every PC of a site runs the same ones and an upgrade script replaces them), and a call runs
// one by name with its parameters bound by position.
//
// A call runs all of the procedure's statements in one transaction (a single statement on an
// engine whose link cannot break needs none, and neither does a single statement that only
// reads), so a call is never half done. Its result sets are
// those of the statements that returned rows, in order. Parsed procedures and their prepared
// statements are kept for the life of the connection; storing a procedure through this
// connection replaces its kept form.
//
// When a call finds the link to the server broken (a server restart) before any of its
// statements ran, the connection is remade and the call runs again; a link that breaks during a
// call fails that call (the server drops its transaction) and the next call remakes it.
//
// Failures throw LbxError with the server's message; a connection is used by one thread only.
#pragma once

#include "database/CompiledProcedure.h"
#include "database/QueryParameter.h"
#include "database/RecordSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <exception>
#include <memory>

class SqlDialect;
class StoredProcedure;

class DatabaseConnection
{
public:
    // Opens the connection; throws LbxError (ConnectFailed) with the client's message, which
    // never holds the password.
    explicit DatabaseConnection(const QString& connectionString);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    const SqlDialect& Dialect() const { return *m_dialect; }
    // The Qt connection (for schema probes and tests); valid while this object lives.
    QSqlDatabase Database() const;
    // True when the link to the server is known to be broken (never on SQLite).
    bool LinkBroken() const;
    QString ConnectionName() const { return m_name; }

    // Runs the stored procedure; without wantRows the rows are not read.
    QList<std::shared_ptr<RecordSet>> RunProcedure(const QString& name, const QList<QueryParameter>& parameters,
                                                   bool wantRows = true);
    // Runs the stored procedure and hands the reader the rows of the result set that RunProcedure
    // would answer last, as they are read: a single statement that only reads is read row by row
    // without the rows being kept, on an engine that reads rows beside other statements; any
    // other call is run whole first. False when no statement returned rows. The reader's own failure
    // comes out as a ReaderFailure holding it, the call's rows left unread; a failure of the call
    // after the reader had a row is not run again.
    bool ReadProcedure(const QString& name, const QList<QueryParameter>& parameters, RowReader& reader);
    struct ReaderFailure
    {
        std::exception_ptr error;
    };

    // Runs one batch of a script: a CREATE PROCEDURE batch stores the procedure (a variant for
    // another engine is left out), DROP PROCEDURE removes one, any other batch runs its
    // statements (and its "EXEC " lines as procedure calls) in one transaction.
    void ExecuteBatch(const QString& batch);
    // Runs one batch as an administrator wrote it: a batch in the desk's own script words (a
    // procedure of the catalog made or dropped, "EXEC " lines) as ExecuteBatch does; any other
    // batch as written (SqlDialect::RunAsWritten), with only the shared scripts' words put in the
    // engine's form, and without a transaction around it, so that the batch's own BEGIN and
    // COMMIT work.
    void ExecuteAsWritten(const QString& batch);

    // Runs one statement of SQL text with the values bound by position; its rows when it
    // returned rows, otherwise nothing.
    std::shared_ptr<RecordSet> ExecuteText(const QString& sql, const QList<QVariant>& values = {});

    // A transaction around several calls, for DatabaseTransaction: the calls made until its end
    // run inside it instead of in transactions of their own.
    void BeginTransaction() { Begin(true); }
    void CommitTransaction() { Commit(); }
    void RollbackTransaction() { Rollback(); }

    bool TableExists(const QString& table);
    bool ColumnExists(const QString& table, const QString& column);
    bool ProcedureExists(const QString& name);
    // The names, in lower case, of the catalog's procedures that this engine runs: one look at
    // the catalog for a check of many names.
    QSet<QString> ProcedureNames();
    void StoreProcedure(const StoredProcedure& procedure);
    void DropProcedure(const QString& name);
    // The procedure as this connection runs it (its parameters, its statements in the engine's
    // form), kept until the procedure is stored or dropped again; throws LbxError when it does
    // not exist.
    std::shared_ptr<const CompiledProcedure> Compiled(const QString& name) { return Procedure(name); }

private:
    struct RowStream;

    void Open();
    void Reconnect();
    bool IsAlive();
    // After a failure outside any transaction: notes whether the link is broken.
    void NoteFailure();
    // Runs an operation that does nothing twice when repeated; when it fails on a broken link,
    // the connection is remade and it runs once more.
    template <typename Operation> auto RetryOnBrokenLink(Operation operation) -> decltype(operation());

    // Shared, so that a call keeps its procedure while the message loop runs inside it.
    std::shared_ptr<CompiledProcedure> Procedure(const QString& name);
    // The statement's prepared query, made and kept at its first run; a query of its own when the
    // kept one is still reading rows.
    std::shared_ptr<QSqlQuery> PreparedQuery(CompiledStatement& statement);
    // Binds the values and runs the statement's query; throws its failure.
    void Execute(QSqlQuery& query, const CompiledStatement& statement, const QList<QVariant>& values);
    // Reads the single statement's rows into the reader as ReadProcedure does; False when it
    // returned none. delivered turns True once the reader has had a row.
    bool StreamStatement(CompiledStatement& statement, const QList<QVariant>& values, RowReader& reader,
                         bool& delivered);
    // Before another statement runs on the connection: the reading whose reader runs now reads
    // the rest of its rows ahead and lets its statement go, so that no statement of this
    // connection stays open across another's run.
    void SettleStream();
    // The stream's next row, from the statement or from the rows read ahead; False after the last.
    bool NextStreamRow(RowStream& stream, QVariant* row) const;
    // Hands the reader rows that have been read already.
    static void Feed(RecordSet& rows, RowReader& reader);
    // Drops the kept form of the procedure, under every spelling it was called by.
    void ForgetProcedure(const QString& name);
    QList<QVariant> BindValues(const CompiledProcedure& procedure, const QList<QueryParameter>& parameters) const;
    QList<std::shared_ptr<RecordSet>> RunStatements(CompiledProcedure& procedure, const QList<QVariant>& values,
                                                    bool wantRows);
    std::shared_ptr<RecordSet> ReadRows(QSqlQuery& query, std::shared_ptr<const RecordSet::Columns>& columns) const;
    // The query's column names, found once and kept in columns.
    static const std::shared_ptr<const RecordSet::Columns>&
    ColumnsOf(QSqlQuery& query, std::shared_ptr<const RecordSet::Columns>& columns);
    void Begin(bool writes);
    void Commit();
    void Rollback();
    void EnsureCatalog();

    const SqlDialect* m_dialect = nullptr;
    QString m_name;
    QHash<QString, std::shared_ptr<CompiledProcedure>> m_procedures;
    int m_transactionDepth = 0;
    bool m_lost = false;
    // The reading of rows whose reader runs now (StreamStatement), if any.
    RowStream* m_stream = nullptr;
    bool m_catalogExists = false;
};

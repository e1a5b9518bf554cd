// One stored procedure of text parameters run many times in a row with new values, as an import
// runs CreateStaff once a line: the procedure is looked up and its statements prepared once, and
// each run only binds the values and steps the statements. On SQLite they run straight on the
// engine's own handle, with no QVariant or QSqlQuery work a run. On PostgreSQL, inside a
// transaction, a procedure of one statement runs RunsPerRoundTrip runs at a time in one round trip
// (PostgresPipeline): Run keeps the values and Flush sends the runs kept so far, as on SQLite.
// Any other call, and any call that the plain road must shape (too few or too many values, a
// parameter that is not text, a text holding a zero character, a procedure of several statements
// outside a transaction), goes through DatabaseConnection::RunProcedure. The values and what a run stores are the same
// either way; rows that the statements return are passed over. On SQLite, GETDATE() in the statements is the time of
// the first run for the whole series, as on a server, where it is the time the transaction began.
//
// On SQLite, inside a transaction, a procedure that is one plain "INSERT INTO table (columns)
// VALUES (values)" of placeholders and constants stores its runs in groups: Run keeps the values,
// and every RunsPerStep runs are stored by one INSERT of that many rows, which costs SQLite much
// less than as many INSERTs of one row. Flush stores the runs kept so far, and the caller must
// call it before committing: runs never flushed are not stored (the destructor writes nothing, as
// it is also reached when the work failed). Every other call stores its run before Run returns,
// and Flush has nothing to do.
//
// A run that fails throws LbxError with the server's reason, as a plain call of it would, from
// Run or from the Flush that stored it, and FailedRun tells which run it was. When one run of a
// group fails on SQLite, it undoes that INSERT alone and the group's runs are stored again one by one:
// the runs before the failing one stay stored in the transaction, the failing one and those after
// it are not, just as when each run is stored at once. (A database with a table or trigger that
// answers a refused row with ROLLBACK or FAIL has its runs stored one a statement, as such a
// refusal would undo more than the one INSERT; should a group's failure end the transaction all
// the same, as a full disk can, the group's first run is the one named.) On PostgreSQL the runs
// of a round trip run one by one and the failing one is known at once; a refused statement
// aborts the transaction there, as it does after a plain call. After a failure the
// call stores nothing more: a later Run throws and Flush does nothing.
//
// Meant for a loop inside one DatabaseTransaction; it must not outlive its connection, nor be
// kept across a change of the procedure or of the database's tables.
#pragma once

#include "database/QueryParameter.h"

#include <QList>
#include <QString>
#include <QStringEncoder>
#include <memory>
#include <span>
#include <vector>

class DatabaseConnection;
class PostgresPipeline;
struct sqlite3;
struct sqlite3_stmt;

class RepeatedCall
{
public:
    // The most runs that one step of SQLite stores together: a hundred rows a statement gain
    // nearly all there is to gain over one (the cost of a statement, such as reading and writing
    // the table's id sequence and opening its indexes, is then shared); fewer when the engine's
    // limit on placeholders in a statement would be passed.
    static constexpr int RunsPerStep = 100;
    // The most runs that go to PostgreSQL together: a round trip to the server costs more than
    // a step of SQLite, and a thousand rows a COPY leave it a small part of the time.
    static constexpr int RunsPerRoundTrip = 1000;

    // Looks the procedure up and prepares it; throws LbxError when it does not exist or a
    // statement of it cannot be prepared.
    RepeatedCall(DatabaseConnection& connection, const QString& procedure);
    ~RepeatedCall();
    RepeatedCall(const RepeatedCall&) = delete;
    RepeatedCall& operator=(const RepeatedCall&) = delete;

    // Runs the procedure with these texts for its parameters in their declared order (a null
    // text is an empty one), each cut to its parameter's declared length; throws LbxError with
    // the server's reason when a statement fails, for this run or for a kept run stored now.
    void Run(std::span<const QString> texts);
    // Stores the runs kept so far; throws LbxError as Run does. Call it before the commit.
    void Flush();
    // The run that failed, counted from 0 since construction; -1 while none has.
    qsizetype FailedRun() const { return m_failedRun; }

private:
    struct Statement
    {
        sqlite3_stmt* prepared = nullptr;
        // For each placeholder in order, the position of the parameter it takes.
        std::vector<int> parameterIndexes;
    };
    // A value kept for the runs to come: where its UTF-8 begins in m_utf8, and its length.
    struct Encoded
    {
        qsizetype offset = 0;
        int length = 0;
    };

    void PrepareGroup();
    void Keep(qsizetype run, std::span<const QString> texts);
    void StoreGroup();
    void StoreOneByOne();
    void StorePipelined();
    void Bind(const Statement& statement, qsizetype run, int firstPlaceholder);
    void Step(sqlite3_stmt* prepared);
    void Forget();
    void RunThroughConnection(std::span<const QString> texts);

    DatabaseConnection& m_connection;
    QString m_procedure;
    // The declared length of each parameter (0 for no limit).
    std::vector<int> m_lengths;
    // Null unless the procedure can run straight on SQLite's handle.
    sqlite3* m_sqlite = nullptr;
    std::vector<Statement> m_statements;
    // Null unless the procedure's runs can go to the PostgreSQL server together.
    std::unique_ptr<PostgresPipeline> m_pipeline;
    // The one INSERT of the procedure with its row of values repeated m_groupRuns times; null
    // when the procedure's runs are stored one by one.
    Statement m_group;
    int m_groupRuns = 0;
    // The runs made so far; the runs kept and not yet stored, and the first of them.
    qsizetype m_runs = 0;
    qsizetype m_keptRuns = 0;
    qsizetype m_firstKept = 0;
    qsizetype m_failedRun = -1;
    // The kept runs' values, cut, in UTF-8 one after the other (where the statements read them
    // while they step), each ending in a zero byte, a run's values together in parameter order.
    std::vector<QString> m_bound;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> m_utf8;
    qsizetype m_utf8Used = 0;
    std::vector<Encoded> m_encoded;
    std::vector<const char*> m_pipelineValues;
    QList<QueryParameter> m_parameters;
};

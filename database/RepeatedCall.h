// One stored procedure of text parameters run many times in a row with new values, as an import
// runs CreateStaff once a line: the procedure is looked up and its statements prepared once, and
// each run only binds the values and steps the statements. On SQLite they run straight on the
// engine's own handle, with no QVariant or QSqlQuery work a run; on a server, and for any call
// that the plain road must shape (too few or too many values, a parameter that is not text, a
// procedure of several statements outside a transaction), the call goes through
// DatabaseConnection::RunProcedure. The values and what a run stores are the same either way;
// rows that the statements return are passed over. On SQLite, GETDATE() in the statements is the
// time of the first run for the whole series, as on a server, where it is the time the
// transaction began.
//
// Meant for a loop inside one DatabaseTransaction; it must not outlive its connection, nor be
// kept across a change of the procedure.
#pragma once

#include "database/QueryParameter.h"

#include <QList>
#include <QString>
#include <QStringEncoder>
#include <span>
#include <vector>

class DatabaseConnection;
struct sqlite3;
struct sqlite3_stmt;

class RepeatedCall
{
public:
    // Looks the procedure up and prepares it; throws LbxError when it does not exist or a
    // statement of it cannot be prepared.
    RepeatedCall(DatabaseConnection& connection, const QString& procedure);
    ~RepeatedCall();
    RepeatedCall(const RepeatedCall&) = delete;
    RepeatedCall& operator=(const RepeatedCall&) = delete;

    // Runs the procedure with these texts for its parameters in their declared order (a null
    // text is an empty one), each cut to its parameter's declared length; throws LbxError with
    // the server's reason when a statement fails.
    void Run(std::span<const QString> texts);

private:
    struct Statement
    {
        sqlite3_stmt* prepared = nullptr;
        // For each placeholder in order, the position of the parameter it takes.
        std::vector<int> parameterIndexes;
    };

    void RunOnHandle(std::span<const QString> texts);
    void RunThroughConnection(std::span<const QString> texts);

    DatabaseConnection& m_connection;
    QString m_procedure;
    // The declared length of each parameter (0 for no limit).
    std::vector<int> m_lengths;
    // Null unless the procedure can run straight on SQLite's handle.
    sqlite3* m_sqlite = nullptr;
    std::vector<Statement> m_statements;
    // The values of the run under way, cut, and in UTF-8 where the statements read them while
    // they step.
    struct Encoded
    {
        const char* start = nullptr;
        int length = 0;
    };
    std::vector<QString> m_bound;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> m_utf8;
    std::vector<Encoded> m_encoded;
    QList<QueryParameter> m_parameters;
};

// What the query window decides, without its widgets: running the administrator's SQL as written
// on a connection of its own per run, with the returned rows for a read-only grid (or, for a
// statement without rows, the count of rows it affected), and running a script file batch by
// batch on the database window's connection.
#pragma once

#include "dbadmin/SQLServerConnection.h"
#include "dbadmin/TextTableModel.h"

#include <QString>
#include <memory>

class QueryViewModel
{
public:
    // Keeps the connection (shared with the database window, which it may outlive).
    void DoModeless(std::shared_ptr<SQLServerConnection> db);
    // "Query: " and the connection's description.
    QString Caption() const;

    // Runs the statement as written (SqlDialect::StatementsAsWritten); when it returns no rows
    // the grid is emptied and the results caption gives the rows affected. Of a text of several
    // statements the grid shows the last one's rows. An error is shown titled "Run" and leaves
    // the grid as it was.
    bool RunIt(const QString& statement);
    TextTableModel& Results() { return m_results; }
    QString ResultsCaption() const { return m_resultsCaption; }

    // Runs the script's batches (ScriptBatches) as written on the database window's connection
    // (DatabaseConnection::ExecuteAsWritten), empty ones skipped, and ends with "Complete"; the first failing batch
    // stops the run with its error, the batches before it staying done.
    bool RunScriptFile(const QString& path);

private:
    std::shared_ptr<SQLServerConnection> m_db;
    TextTableModel m_results;
    QString m_resultsCaption;
};

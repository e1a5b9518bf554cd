// What the query window decides, without its widgets: running the administrator's SQL as written
// on a connection of its own per run (QueryRun: away from the window, its rows shown a page at a
// time up to the row limit, which the administrator can raise, and cancellable), with the
// returned rows for a read-only grid (or, for a statement without rows, the count of rows it
// affected), and running a script file batch by batch on the database window's connection.
#pragma once

#include "dbadmin/QueryRun.h"
#include "dbadmin/SQLServerConnection.h"
#include "dbadmin/TextTableModel.h"

#include <QString>
#include <functional>
#include <memory>

class QueryViewModel
{
public:
    static constexpr qsizetype DefaultRowLimit = 10000;

    QueryViewModel();

    // Keeps the connection (shared with the database window, which it may outlive).
    void DoModeless(std::shared_ptr<SQLServerConnection> db);
    // "Query: " and the connection's description.
    QString Caption() const;

    // Starts the statement as written (SqlDialect::RunAsWritten): the grid empties and fills as
    // its rows come; when it returns no rows the results caption gives the rows affected. Of a
    // text of several statements the grid shows the last one's rows. An error is shown titled
    // "Run"; the rows shown before it stay.
    void Start(const QString& statement);
    // Starts the statement and waits for its end; False after an error.
    bool RunIt(const QString& statement);
    void Cancel() { m_run.Cancel(); }
    bool Running() const { return m_run.Running(); }
    // Called when a run has ended, after the caption is set.
    void SetOnEnded(std::function<void()> onEnded) { m_onEnded = std::move(onEnded); }

    qsizetype RowLimit() const { return m_rowLimit; }
    void SetRowLimit(qsizetype limit) { m_rowLimit = limit; }

    TextTableModel& Results() { return m_results; }
    QString ResultsCaption() const { return m_resultsCaption; }

    // Runs the script's batches (ScriptBatches) as written on the database window's connection
    // (DatabaseConnection::ExecuteAsWritten), empty ones skipped, and ends with "Complete"; the
    // first failing batch stops the run with its error, naming the batch, its lines in the file
    // and how many batches ran before it (they stay done). The counts of an earlier run go.
    bool RunScriptFile(const QString& path);

private:
    void Ended(const QueryRun::Outcome& outcome);

    std::shared_ptr<SQLServerConnection> m_db;
    TextTableModel m_results;
    QString m_resultsCaption;
    qsizetype m_rowLimit = DefaultRowLimit;
    QueryRun m_run;
    bool m_lastRunFailed = false;
    std::function<void()> m_onEnded;
};

// What the database window decides, without its widgets: the tree of the database's tables and
// routines, what a click on a node shows (a table's columns, indexes, script and first 100
// records in the editable grid, or a routine's definition), the records under a where condition with the remembered
// conditions, and the script that the query window is offered.
//
// The condition is the administrator's own SQL, so it runs where it can do no harm: inside
// "SELECT * FROM <table> WHERE (" and ") LIMIT 100", each on lines of their own so that a comment
// in it cannot reach the limit, as one statement only, in a transaction that cannot write and is
// rolled back.
//
// Errors that reach a click or an Enter are shown as "Error: " and the server's text, titled
// "Note".
#pragma once

#include "dbadmin/AutoFill.h"
#include "dbadmin/SQLServerConnection.h"
#include "dbadmin/SprocView.h"
#include "dbadmin/TableEditModel.h"
#include "dbadmin/TableFieldView.h"
#include "dbadmin/TableIndexView.h"
#include "dbadmin/TextTableModel.h"

#include <QList>
#include <QString>
#include <memory>

class DatabaseViewModel
{
public:
    // The tree's pictures.
    enum Picture
    {
        TablePicture = 1,
        DatabasePicture = 2,
        TablesPicture = 4,
        RoutinePicture = 5,
        RoutinesPicture = 6,
    };

    struct Node
    {
        QString key;
        QString parentKey; // empty for the root
        QString text;
        int picture = 0;
        TableName table; // for a table node
        // For a node of the database's own routines: its place in DatabaseRoutines(), else -1.
        int routine = -1;
    };

    enum class Shown
    {
        Nothing,
        Table,
        Routine,
    };

    DatabaseViewModel();

    // Opens the connection and reads the tree; False after telling the administrator why not.
    bool DoView(const QString& connectionString);

    QString Caption() const { return m_db->Description(); }
    const QList<Node>& Nodes() const { return m_nodes; }
    const QList<DatabaseRoutine>& DatabaseRoutines() const { return m_databaseRoutines; }
    std::shared_ptr<SQLServerConnection> Db() const { return m_db; }

    // Reads the tree again, so that tables made or dropped since appear or go; a table shown
    // that is gone is shown no more.
    void Refresh();
    // A click on the node of that key; the fixed nodes show nothing.
    void NodeClicked(const QString& key);
    // Enter in the condition box: the first 100 records that meet the condition (all of them for
    // a blank one). A condition that is not blank is remembered before it runs, also when the
    // server refuses it. Before any table is shown it does nothing.
    void ConditionEntered(const QString& condition);

    Shown CurrentlyShown() const { return m_shown; }
    const TableName& CurrentTable() const { return m_currentTable; }
    QString CurrentScript() const { return m_currentScript; }
    TableFieldView& Fields() { return m_fields; }
    TableIndexView& Indexes() { return m_indexes; }
    SprocView& Routine() { return m_routine; }
    // "Records:" and the table.
    QString RecordsCaption() const { return m_recordsCaption; }
    // The records frame's title: RecordsCaption, how many of how many records are shown, and a
    // note when the table cannot be edited.
    QString RecordsFrameCaption() const;
    TableEditModel& Records() { return m_records; }
    AutoFill& ConditionHistory() { return m_conditionHistory; }

    // The statement that reads the records of the table under the condition (blank: none).
    QString RecordsStatement(const TableName& table, const QString& condition) const;

private:
    void LoadTree();
    void LoadTables();
    void LoadRoutines();
    void ShowTable(const Node& node);
    void ShowRoutine(const Node& node);
    void ShowRecords(const QString& condition);

    std::shared_ptr<SQLServerConnection> m_db;
    QList<Node> m_nodes;
    QList<DatabaseRoutine> m_databaseRoutines;
    Shown m_shown = Shown::Nothing;
    TableName m_currentTable;
    QString m_currentScript;
    TableFieldView m_fields;
    TableIndexView m_indexes;
    SprocView m_routine;
    QString m_recordsCaption;
    // The records that the condition selects, of which the grid shows the first 100; -1 unknown.
    qint64 m_recordTotal = -1;
    TableEditModel m_records;
    AutoFill m_conditionHistory;
};

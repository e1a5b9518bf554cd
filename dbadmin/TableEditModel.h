// The records pane of the database window without its window: the first records of one table in
// the editable grid, one grid row a record, and each changed cell written back to exactly the
// record shown, found by the table's primary key.
//
// A change runs "UPDATE <table> SET <column> = ? WHERE <key1> = ? AND ..." with the entry and the
// key values bound as they are stored (read back whole beside the shown columns, so that a
// timestamp to the microsecond or a NUMERIC past a double finds its own record), in a
// transaction that is kept only when exactly one record changed; otherwise the change counts as
// not stored and is tried again at the cell's next commit. NULL shows as "NULL" unlike any text
// and is written only by the grid's Set to NULL command, so "Null" is a surname like any other.
// A value longer than the column's declared length is refused before it is sent, and an entry is
// read by its column's type (TableEditEntry) and refused when it is not one. A refusal shows the
// statement with its values. Columns are told apart by their
// exact names ("id" and "ID" are two), letter case aside only where that leaves one. A table
// without a primary key is shown read only: matching a record on all its values fails on reals,
// dates and long values.
#pragma once

#include "dbadmin/QorEditGridModel.h"
#include "dbadmin/TableEditGridRow.h"

#include <QString>
#include <QVariant>
#include <memory>

class TableEditModel
{
public:
    TableEditModel();

    QorEditGridModel& Grid() { return m_grid; }
    // Shows the records that the query gives for the table: the key columns first, then the
    // query. A query the server refuses leaves the rows shown before, with a note; a failure to
    // read the key goes to the caller.
    // False when the query was refused.
    bool Investigate(const QString& query, const TableName& table, std::shared_ptr<SQLServerConnection> db);

    QStringList KeyColumns() const { return m_keyColumns; }
    // " (read only: no primary key)" after a load of a table without one, else empty.
    QString CaptionNote() const;
    // The records shown: how many, and a cell's text (row and column from 0).
    int rowCount() const;
    QVariant Cell(int row, int column) const;

private:
    void ColumnChanged(const QorEditGridModel::Row& row, const QorEditGridModel::Column& column);
    std::shared_ptr<TableEditLoad> LoadFacts(const TableName& table, std::shared_ptr<SQLServerConnection> db) const;

    QorEditGridModel m_grid;
    QString m_query;
    TableName m_table;
    QStringList m_keyColumns;
    bool m_readOnly = false;
};

// One record of the table editor's grid: its current values, the values last known to be stored
// and the key values that find it, with the load that made it (table, key columns and column
// facts), so that a change is written with that load even after the grid was reloaded.
#pragma once

#include "dbadmin/QorEditGridRow.h"
#include "dbadmin/TableName.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

class RecordSet;
class SQLServerConnection;

// What one load of the table editor found out about the table.
struct TableEditLoad
{
    struct ColumnFacts
    {
        // The name in the table: SQLite's driver reports result columns without the double
        // quotes in their names.
        QString name;
        // The declared length of a text column; 0 for none.
        qint32 maxLength = 0;
        // A number column: whole numbers, exact decimals (NUMERIC, DECIMAL) or reals.
        bool number = false;
        bool whole = false;
        bool exact = false;
        bool real = false;
        // The digits of an exact decimal in all and after the point; 0 and -1 when not known.
        int precision = 0;
        int scale = -1;
        bool boolean = false;
        // A column of dates, of times of day, or of both (a timestamp).
        bool date = false;
        bool time = false;
        // Binary data: shown as "<Long>", never edited.
        bool binary = false;
        // The result column (from 0) that the grid column shows: the key columns come first.
        int source = 0;
    };

    std::shared_ptr<SQLServerConnection> db;
    TableName table;
    QStringList keyColumns;
    // The result column numbers (from 1) of the key columns, in key order.
    QList<int> keyColumnNumbers;
    // By grid column, from 0.
    QList<ColumnFacts> columns;
};

class TableEditGridRow : public QorEditGridRow
{
public:
    // Takes the current record of the rows: the load's columns, then the exact values of its key
    // columns in key order; a binary field is kept as the text "<Long>".
    TableEditGridRow(std::shared_ptr<const TableEditLoad> load, const RecordSet& rows);

    const TableEditLoad& Load() const { return *m_load; }
    // The entered value, or the database NULL (position from 1).
    const Variant& CurrentValue(int column) const { return m_current.at(column - 1); }
    const Variant& OriginalValue(int column) const { return m_original.at(column - 1); }
    // The key values as stored, in key order, for binding as they are.
    const QList<QVariant>& KeyValues() const { return m_keys; }
    // The value now stands in the database; a key column's new value becomes the row's key.
    void Stored(int column, const Variant& value);

    qint16 VisibleIndex() const override { return m_visibleIndex; }
    void SetVisibleIndex(qint16 index) override { m_visibleIndex = index; }
    qint32 PersistStatus() const override { return 2; }
    // "NULL" for the database NULL.
    Variant ColumnValue(int column) const override;
    bool IsNullValue(int column) const override { return m_current.at(column - 1).IsNull(); }
    void SetColumnValue(int column, const Variant& value) override { m_current[column - 1] = value; }
    bool IsEmpty() const override { return false; }

private:
    std::shared_ptr<const TableEditLoad> m_load;
    QList<Variant> m_current;
    QList<Variant> m_original;
    QList<QVariant> m_keys;
    qint16 m_visibleIndex = 0;
};

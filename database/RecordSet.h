// The rows one statement returned, read forward from the first: the result set that callers get
// from a query and close when done. Fields are read by name (letter case ignored) or by index
// from 0, as Variant values; dates come back as date values on every engine. Binary fields
// (photos) are read with Binary, since a Variant holds no bytes.
//
// Reading a field with no current row, a name the rows do not have or an index outside them
// throws LbxError with the numbers that error reports use for them (DatabaseErrors).
#pragma once

#include "foundation/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class DatabaseConnection;
class SqlDialect;
class RecordSet;

// Takes the rows of a result set as the procedure layer reads them, without their being kept
// (DBQuery::ReadQuery): Begin once the statement's columns are known, then Row for each row in
// turn, with the result set on that row (its only one). The result set is not moved by the reader.
class RowReader
{
public:
    virtual ~RowReader();
    // expectedRows: how many rows follow when the engine has said, else 0.
    virtual void Begin(RecordSet& rows, qsizetype expectedRows) = 0;
    // False when no more rows are wanted: the rest are not read.
    virtual bool Row(RecordSet& rows) = 0;
};

class RecordSet
{
public:
    // The column names of a statement, shared by every result set it returns.
    struct Columns
    {
        explicit Columns(QStringList fieldNames);
        // The first column of that name, letter case ignored; -1 when none.
        int IndexOf(const QString& name) const;
        QStringList names;
        // True when no two columns share a name, letter case ignored: a column whose name is
        // the one asked for is then the only one.
        bool distinct = true;
    };

    RecordSet(std::shared_ptr<const Columns> columns, const QList<QList<QVariant>>& rows, const SqlDialect& dialect);
    // The rows' fields one after the other, row by row: as many rows as the values fill.
    RecordSet(std::shared_ptr<const Columns> columns, QList<QVariant> values, qsizetype rowCount,
              const SqlDialect& dialect);

    // True when there is no current row: the rows are used up, there were none, or it is closed.
    bool AtEnd() const { return m_current >= m_rowCount; }
    void MoveNext();
    void Close();

    int RowCount() const { return int(m_rowCount); }
    int FieldCount() const { return m_columns->names.size(); }
    QString FieldName(int index) const;

    // The index of a field by name, as Field(name) finds it; a name the rows lack throws LbxError.
    int IndexOf(const QString& name) const;
    // The column names, one object for every result set of a statement: a caller reading many
    // rows finds its fields' indexes once for it.
    const std::shared_ptr<const Columns>& ColumnSet() const { return m_columns; }

    Variant Field(const QString& name) const;
    Variant Field(int index) const;
    bool IsNull(const QString& name) const;
    // The bytes of a binary field; nothing for NULL. A field that holds no bytes throws LbxError
    // (type mismatch).
    std::optional<QByteArray> Binary(const QString& name) const;
    bool IsBinary(int index) const;
    // The field as the driver read it, for binding it back unchanged (a key to find the row by).
    QVariant DriverValue(int index) const { return Raw(index); }

private:
    // The procedure layer fills a result set that it hands to a RowReader one row at a time.
    friend class DatabaseConnection;

    const QVariant& Raw(int index) const;

    std::shared_ptr<const Columns> m_columns;
    // Every field of every row in one list, so that a large result is one allocation and not one
    // for each row.
    QList<QVariant> m_values;
    qsizetype m_rowCount = 0;
    const SqlDialect* m_dialect;
    int m_current = 0;
    // The index found last by name: a caller reads the same fields of every row in the same
    // order, so the column after it is tried first, and a row's fields are found by position.
    mutable int m_lastFound = -1;
};

// What the editable grid asks of its host's row objects: the grid reads and writes cell values
// only through ColumnValue, numbers the shown rows and leaves out the hidden ones.
#pragma once

#include "dbadmin/TabulonBAS.h"
#include "foundation/Variant.h"

#include <QtGlobal>
#include <memory>

class QorEditGridColumnList;

class QorEditGridRow
{
public:
    // PersistStatus of a hidden row, which is treated as deleted: neither drawn nor numbered.
    static constexpr qint32 Hidden = 1;

    QorEditGridRow() : m_tracked(this) {}
    virtual ~QorEditGridRow() = default;
    QorEditGridRow(const QorEditGridRow&) = delete;
    QorEditGridRow& operator=(const QorEditGridRow&) = delete;

    // The row's 1-based number among the shown rows, given by the row list.
    virtual qint16 VisibleIndex() const = 0;
    virtual void SetVisibleIndex(qint16 index) = 0;
    virtual qint32 PersistStatus() const = 0;
    // The cell of the column whose Index is columnNumber: a value that converts to text, for a
    // check-box column to True or False, for a list column a number from 0 to the entries.
    virtual Variant ColumnValue(int columnNumber) const = 0;
    // Whether the cell holds the database NULL, which the grid shows unlike any text and
    // opens as an empty text box.
    virtual bool IsNullValue(int columnNumber) const
    {
        Q_UNUSED(columnNumber);
        return false;
    }
    // What the column's editor produced.
    virtual void SetColumnValue(int columnNumber, const Variant& value) = 0;
    // Whether a newly added row holds nothing worth keeping.
    virtual bool IsEmpty() const = 0;
    // Part of what a row offers its host; the grid never calls it, and a row makes no object
    // unless it has its own.
    virtual std::shared_ptr<QorEditGridColumnList> CreateColumnList(const Variant& canvas) const
    {
        Q_UNUSED(canvas);
        return nullptr;
    }

private:
    TabulonBAS::TrackedObject m_tracked;
};

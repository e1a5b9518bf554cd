// The editable grid's columns in order, laid out side by side as they are appended: each column
// starts where the one before it ends, and changing a width later moves no other column.
#pragma once

#include "dbadmin/GridObjectList.h"
#include "dbadmin/QorEditGridColumn.h"

class QorEditGridColumnList : public GridObjectList<QorEditGridColumn>
{
public:
    // Appends the column: its Left follows the last column's (the first keeps its own) and its
    // Index becomes its position.
    void Add(Pointer column);
    Pointer AddColumn(const QString& name, qint32 width, qint32 type);
    // Appends every column of the other list through Add, without emptying this one.
    void Copy(const QorEditGridColumnList& other);
    // The column of exactly that name, else the first of that name in another letter case; none
    // when absent.
    Pointer Find(const QString& name) const;
    // The first column with Left < x <= Left + Width, x counted from the first column's left
    // edge, so a boundary belongs to the column on its left; -1 when none.
    int FindFromX(qint32 x) const;
};

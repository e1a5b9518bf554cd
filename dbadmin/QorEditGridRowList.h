// The editable grid's rows in order, shared by the grid and its host; a row's position is the row
// number the grid works with, and its VisibleIndex its number among the shown rows.
#pragma once

#include "dbadmin/GridObjectList.h"
#include "dbadmin/QorEditGridRow.h"

class QorEditGridRowList : public GridObjectList<QorEditGridRow>
{
public:
    // Appends the row and renumbers the shown rows.
    void Add(Pointer row);
    // Later rows move up one position; the visible numbers stay as they were.
    void Remove(int index);
    void Copy(const QorEditGridRowList& other);
    // Numbers the rows that are not hidden from 1 in list order (hidden rows keep their number)
    // and gives how many there are.
    int RenumberVisibleFields();
    // The first row that is not hidden, or none.
    Pointer FirstVisible() const;
};

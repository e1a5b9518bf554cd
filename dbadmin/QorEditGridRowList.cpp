/*
 * Keeps the grid's rows in list order and gives those not hidden consecutive shown numbers, which
 * each Add works out again for the whole list.
 */
#include "dbadmin/QorEditGridRowList.h"

void QorEditGridRowList::Add(Pointer row)
{
    Append(std::move(row));
    RenumberVisibleFields();
}

void QorEditGridRowList::Remove(int index)
{
    // Positions count from 1 but the list from 0, so Remove(1) takes out item 0.
    m_items.removeAt(index - 1);
}

void QorEditGridRowList::Copy(const QorEditGridRowList& other)
{
    for (const Pointer& row : other.m_items)
        Add(row);
}

int QorEditGridRowList::RenumberVisibleFields()
{
    qint16 shown = 0;
    for (const Pointer& row : m_items) {
        if (row->PersistStatus() != QorEditGridRow::Hidden)
            row->SetVisibleIndex(++shown);
    }
    return shown;
}

QorEditGridRowList::Pointer QorEditGridRowList::FirstVisible() const
{
    for (const Pointer& row : m_items) {
        if (row->PersistStatus() != QorEditGridRow::Hidden)
            return row;
    }
    return nullptr;
}

/*
 * Lays columns out from left to right as they are added and finds them again by name or by
 * horizontal position.
 */
#include "dbadmin/QorEditGridColumnList.h"

void QorEditGridColumnList::Add(Pointer column)
{
    if (!m_items.isEmpty())
        column->Left = m_items.constLast()->Left + m_items.constLast()->Width;
    Append(column);
    column->Index = Count();
}

QorEditGridColumnList::Pointer QorEditGridColumnList::AddColumn(const QString& name, qint32 width, qint32 type)
{
    auto column = std::make_shared<QorEditGridColumn>();
    column->Init(name, width, type);
    Add(column);
    return column;
}

void QorEditGridColumnList::Copy(const QorEditGridColumnList& other)
{
    // The pointers are shared, so Add moves and renumbers the very objects that the other list
    // holds.
    for (const Pointer& column : other.m_items)
        Add(column);
}

QorEditGridColumnList::Pointer QorEditGridColumnList::Find(const QString& name) const
{
    for (const Pointer& column : m_items) {
        if (column->Name == name)
            return column;
    }
    for (const Pointer& column : m_items) {
        if (column->Name.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

int QorEditGridColumnList::FindFromX(qint32 x) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        const Pointer& column = m_items.at(i);
        // With columns at 0 and 100, each 100 wide, x = 100 finds column 1 and x = 101 column 2,
        // while x = 0 finds none.
        if (column->Left < x && x <= column->Left + column->Width)
            return i + 1;
    }
    return -1;
}

/*
 * Edits and searches a list of shared references held in slot storage, where an item matches only
 * when both pointers are the same.
 */
#include "foundation/RObjectList.h"

RObjectList::RObjectList() = default;

void RObjectList::SetItems(int index, ObjectRef newValue)
{
    m_items.At(index) = std::move(newValue);
}

qint16 RObjectList::Find(const ObjectRef& v) const
{
    return m_items.FindIf([&](const ObjectRef& item) { return item == v; });
}

void RObjectList::Remove(int index)
{
    if (index > m_items.Count())
        return;
    m_items.RemoveAt(index);
}

void RObjectList::Copy(const RObjectList& r)
{
    // The count is read before anything is appended, so a list copied into itself ends: two items
    // become four.
    const int count = r.Count();
    for (int i = 1; i <= count; ++i)
        Append(r.m_items.At(i));
}

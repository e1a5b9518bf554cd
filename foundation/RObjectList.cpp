#include "foundation/RObjectList.h"

#include "foundation/LbxError.h"

namespace {

constexpr int InitialUpperBound = 10;
constexpr int GrowthMargin = 10;
constexpr int MaxUpperBound = 32767;

} // namespace

RObjectList::RObjectList() : m_items(InitialUpperBound + 1) {}

void RObjectList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_items.resize(newUpperBound + 1);
}

void RObjectList::Clear()
{
    for (int i = 1; i <= m_count; ++i)
        m_items[i].reset();
    m_count = 0;
}

RObjectList::ObjectRef RObjectList::Items(int index) const
{
    CheckIndex(index);
    return m_items[index];
}

void RObjectList::SetItems(int index, ObjectRef newValue)
{
    CheckIndex(index);
    m_items[index] = std::move(newValue);
}

qint16 RObjectList::Find(const ObjectRef& v) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (m_items[i] == v)
            return static_cast<qint16>(i);
    }
    return -1;
}

void RObjectList::Remove(int index)
{
    if (index > m_count)
        return;
    CheckIndex(index);
    for (int i = index; i < m_count; ++i)
        m_items[i] = m_items[i + 1];
    m_items[m_count].reset();
    --m_count;
}

void RObjectList::Copy(const RObjectList& r)
{
    const int count = r.m_count;
    for (int i = 1; i <= count; ++i)
        Append(r.m_items[i]);
}

// Taken by value: the argument may be an item of this very list, which growing would move.
void RObjectList::Append(ObjectRef v)
{
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_items[m_count] = std::move(v);
}

void RObjectList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

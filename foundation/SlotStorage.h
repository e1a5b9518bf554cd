// The storage behind the system's growable lists: slots 0 to an upper bound, slot 0 never used,
// items in slots 1 to Count. It starts with slots 0 to 10 and grows to the requested count plus
// 10, within MaxUpperBound; indexes outside 1 to Count throw LbxError(SubscriptOutOfRange).
#pragma once

#include "foundation/LbxError.h"

#include <QList>
#include <concepts>
#include <limits>
#include <utility>

template <class T, std::signed_integral CountType, qint64 MaxUpperBound = std::numeric_limits<CountType>::max()>
class SlotStorage
{
    static_assert(MaxUpperBound <= std::numeric_limits<CountType>::max(), "Count and UpperBound must fit CountType");

public:
    static constexpr CountType InitialUpperBound = 10;
    static constexpr CountType GrowthMargin = 10;

    using const_iterator = typename QList<T>::const_iterator;

    SlotStorage() : m_items(InitialUpperBound + 1) {}

    CountType Count() const { return m_count; }
    // The highest slot; items fit up to it before the next growth.
    CountType UpperBound() const { return static_cast<CountType>(m_items.size() - 1); }

    // Throws LbxError(Overflow) when EnsureCanHold(n) would need to pass MaxUpperBound; changes
    // nothing, so that a caller can refuse a batch before adding any of it.
    void CheckCanHold(qint64 n) const
    {
        if (n > UpperBound() && n + GrowthMargin > MaxUpperBound)
            throw LbxError(LbxError::Overflow);
    }
    // Grows to slots 0 to n + 10 when the upper bound is below n.
    void EnsureCanHold(qint64 n)
    {
        CheckCanHold(n);
        if (UpperBound() < n)
            m_items.resize(n + GrowthMargin + 1);
    }

    void CheckIndex(qint64 index) const
    {
        if (index < 1 || index > m_count)
            throw LbxError(LbxError::SubscriptOutOfRange);
    }
    T& At(qint64 index)
    {
        CheckIndex(index);
        return m_items[index];
    }
    const T& At(qint64 index) const
    {
        CheckIndex(index);
        return m_items[index];
    }
    // The last item; the default value when there is none, since slot 0 is never written.
    const T& Last() const { return m_items[m_count]; }

    // Taken by value: the item may be one of this storage's own, which growing would move.
    void Append(T item)
    {
        EnsureCanHold(static_cast<qint64>(m_count) + 1);
        ++m_count;
        m_items[m_count] = std::move(item);
    }
    // Puts item at index (1 to Count + 1, the latter appending), moving later items up one slot.
    void InsertAt(qint64 index, T item)
    {
        if (index < 1 || index > m_count + 1)
            throw LbxError(LbxError::SubscriptOutOfRange);
        EnsureCanHold(static_cast<qint64>(m_count) + 1);
        for (qint64 i = m_count; i >= index; --i)
            m_items[i + 1] = std::move(m_items[i]);
        m_items[index] = std::move(item);
        ++m_count;
    }
    // Moves the items after index down one slot and puts vacated into the slot that frees.
    void RemoveAt(qint64 index, const T& vacated = T())
    {
        CheckIndex(index);
        for (qint64 i = index; i < m_count; ++i)
            m_items[i] = std::move(m_items[i + 1]);
        m_items[m_count] = vacated;
        --m_count;
    }
    // Resets the items to the default value (releasing what they hold); the storage keeps its size.
    void Clear()
    {
        for (qint64 i = 1; i <= m_count; ++i)
            m_items[i] = T();
        m_count = 0;
    }

    // The index of the first item, from 1 up, for which matches(item) is true; -1 when none.
    template <class Predicate> CountType FindIf(Predicate matches) const
    {
        for (qint64 i = 1; i <= m_count; ++i) {
            if (matches(std::as_const(m_items[i])))
                return static_cast<CountType>(i);
        }
        return -1;
    }

    // Items 1 to Count, for reading; adding to the storage invalidates them.
    const_iterator begin() const { return m_items.cbegin() + 1; }
    const_iterator end() const { return m_items.cbegin() + 1 + m_count; }

private:
    QList<T> m_items;
    CountType m_count = 0;
};

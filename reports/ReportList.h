// The growable lists of the report model: items at positions 1 to Count on the foundation's slot
// storage, which grows in steps and keeps its capacity through Clear. A list of columns, rows or
// time bands holds shared references (a column or row is the same object wherever it is listed);
// a cell list holds its cells by value. Positions outside 1 to Count throw LbxError (subscript
// out of range); a count past the width of CountType throws LbxError (overflow).
#pragma once

#include "foundation/SlotStorage.h"

template <class Slot, std::signed_integral CountType> class ReportList
{
public:
    using const_iterator = typename SlotStorage<Slot, CountType>::const_iterator;

    CountType Count() const { return m_items.Count(); }
    void EnsureCanHold(qint64 n) { m_items.EnsureCanHold(n); }
    void Add(Slot item) { m_items.Append(std::move(item)); }
    Slot& Items(qint64 index) { return m_items.At(index); }
    const Slot& Items(qint64 index) const { return m_items.At(index); }
    void Remove(qint64 index) { m_items.RemoveAt(index); }
    void Clear() { m_items.Clear(); }

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

protected:
    SlotStorage<Slot, CountType> m_items;
};

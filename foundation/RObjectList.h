// A growable list of shared object references (null allowed), numbered from 1 to Count, with the
// same storage and growth as RList: slots 0 to 10 at first, growth to the requested count plus
// 10, at most 32,767 slots.
#pragma once

#include "foundation/SlotStorage.h"
#include "foundation/Variant.h"

#include <memory>
#include <type_traits>

class RObjectList
{
public:
    using ObjectRef = std::shared_ptr<VariantObject>;

    RObjectList();

    // Appends the reference and gives it back, so that a caller can create, add and keep an
    // object in one step.
    template <class T>
    requires std::is_base_of_v<VariantObject, T> std::shared_ptr<T> Add(std::shared_ptr<T> v)
    {
        Append(v);
        return v;
    }
    // As Add, except that a null reference is not added (and comes back null).
    template <class T>
    requires std::is_base_of_v<VariantObject, T> std::shared_ptr<T> AddIfAssigned(std::shared_ptr<T> v)
    {
        if (v)
            Append(v);
        return v;
    }

    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_items.EnsureCanHold(n); }
    qint16 Count() const { return m_items.Count(); }
    qint16 UpperBound() const { return m_items.UpperBound(); }
    // Releases every reference; the storage keeps its size.
    void Clear() { m_items.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    ObjectRef Items(int index) const { return m_items.At(index); }
    void SetItems(int index, ObjectRef newValue);

    // Whether some item is that very object (identity).
    bool IsPresent(const ObjectRef& v) const { return Find(v) != -1; }
    // The first item that is that very object; -1 when none is.
    qint16 Find(const ObjectRef& v) const;
    // Removes the item at index, later items moving down one place; an index above Count
    // does nothing, one below 1 throws LbxError(SubscriptOutOfRange).
    void Remove(int index);
    // Appends every object of r, in order.
    void Copy(const RObjectList& r);
    // The last object; null when the list is empty.
    ObjectRef LastItem() const { return m_items.Last(); }

private:
    // Taken by value: the argument may be an item of this very list, which growing would move.
    void Append(ObjectRef v) { m_items.Append(std::move(v)); }

    SlotStorage<ObjectRef, qint16> m_items;
};

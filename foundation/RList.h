// The system's generic growable list of variant values: plain values are kept as copies, object
// references as shared references (a change to the object shows through the list). Items are
// numbered from 1 to Count; the storage starts with slots 0 to 10 and grows to the requested count
// plus 10, within the 16-bit bound of 32,767 slots.
#pragma once

#include "foundation/SlotStorage.h"
#include "foundation/Variant.h"

class RList
{
public:
    RList();

    // Appends v: an object reference as a reference, any other value as a copy.
    void Add(Variant v);
    // Appends an object reference; throws LbxError(ObjectRequired) when v holds no object.
    void AddReference(Variant v);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_items.EnsureCanHold(n); }
    qint16 Count() const { return m_items.Count(); }
    // The highest storage slot; items fit up to it before the next growth.
    qint16 UpperBound() const { return m_items.UpperBound(); }
    // Releases the items (and the objects they refer to); the storage keeps its size.
    void Clear() { m_items.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    Variant Items(int index) const { return m_items.At(index); }
    // The item as an object reference; throws LbxError(ObjectRequired) when it holds none.
    Variant ItemsReference(int index) const;
    // Stores a plain value; an object reference throws LbxError(TypeMismatch), since objects are
    // stored through the reference form.
    void SetItems(int index, const Variant& newValue);
    // Stores an object reference; throws LbxError(ObjectRequired) when newValue holds no object.
    void SetItemsReference(int index, const Variant& newValue);

    // Adds the text of each item, item 1 first.
    // Any control with addItem(QString), a list box or a combo box; a template, so that this
    // window-free header needs no widget header.
    template <class ListControl> void AddToListControl(ListControl* control) const
    {
        for (const Variant& item : m_items)
            control->addItem(item.ToText());
    }

    bool IsPresent(const Variant& v) const { return Find(v) != -1; }
    // The first item matching v (objects by identity, other values by VariantEquals); -1 when none.
    qint16 Find(const Variant& v) const;

    // Remove the item at index; later items move down one place.
    void Remove(int index) { m_items.RemoveAt(index); }
    void RemoveReference(int index);

    // Appends every item of r with Add; the items already here stay.
    void Copy(const RList& r);

private:
    SlotStorage<Variant, qint16> m_items;
};

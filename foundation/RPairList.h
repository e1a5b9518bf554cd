// A small ordered map of variant keys to variant values, searched from the first pair to the
// last. Keys need not be unique: look-ups see the first match, writes by key change every match.
// Keys compare by VariantEquals (numbers numerically, texts exactly, objects by identity); an
// object key is kept as a reference, values are plain values. Pairs are numbered from 1 to Count,
// with the storage and growth of RList.
#pragma once

#include "foundation/SlotStorage.h"
#include "foundation/Variant.h"

class RPairList
{
public:
    RPairList();

    void Add(Variant key, Variant value);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_pairs.EnsureCanHold(n); }
    qint16 Count() const { return m_pairs.Count(); }
    qint16 UpperBound() const { return m_pairs.UpperBound(); }
    void Clear() { m_pairs.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    Variant Keys(int index) const { return m_pairs.At(index).key; }
    Variant Values(int index) const { return m_pairs.At(index).value; }
    // Values are plain: an object reference throws LbxError(TypeMismatch).
    void SetValues(int index, const Variant& newValue);

    Variant ValueByKey(const Variant& key) const { return FindKey(key); }
    // Sets the value of every pair whose key equals key; adds nothing when none does.
    void SetValueByKey(const Variant& key, const Variant& newValue);

    bool IsPresent(const Variant& v) const { return FindIndex(v) != -1; }
    // The value of the first pair whose key equals v; a null object reference when none does.
    Variant FindKey(const Variant& v) const;
    void Remove(int index) { m_pairs.RemoveAt(index); }

private:
    struct Pair
    {
        Variant key;
        Variant value;
    };

    qint16 FindIndex(const Variant& key) const;

    SlotStorage<Pair, qint16> m_pairs;
};

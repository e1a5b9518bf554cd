// A small ordered map of variant keys to variant values, searched from the first pair to the
// last. Keys need not be unique: look-ups see the first match, writes by key change every match.
// Keys compare by VariantEquals (numbers numerically, texts exactly, objects by identity); an
// object key is kept as a reference, values are plain values. Pairs are numbered from 1 to Count,
// with the growth of RList applied to both arrays.
#pragma once

#include "foundation/Variant.h"

#include <QList>

class RPairList
{
public:
    RPairList();

    void Add(Variant key, Variant value);
    // Grows both arrays to slots 0 to n + 10 when their upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n);
    qint16 Count() const { return m_count; }
    qint16 UpperBound() const { return static_cast<qint16>(m_keys.size() - 1); }
    void Clear();

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    Variant Keys(int index) const;
    Variant Values(int index) const;
    // Values are plain: an object reference throws LbxError(TypeMismatch).
    void SetValues(int index, const Variant& newValue);

    Variant ValueByKey(const Variant& key) const { return FindKey(key); }
    // Sets the value of every pair whose key equals key; adds nothing when none does.
    void SetValueByKey(const Variant& key, const Variant& newValue);

    bool IsPresent(const Variant& v) const;
    // The value of the first pair whose key equals v; a null object reference when none does.
    Variant FindKey(const Variant& v) const;
    void Remove(int index);

private:
    void CheckIndex(int index) const;

    QList<Variant> m_keys;
    QList<Variant> m_values;
    qint16 m_count = 0;
};

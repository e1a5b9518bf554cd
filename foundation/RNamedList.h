// A small ordered map of names to variant values, searched from the first pair to the last.
// Names compare with letter case ignored (RUtils::SameText); any other difference, a space or an
// accent, makes two names different. Names need not be unique: look-ups see the first match,
// writes by name change every match. Values are plain values. Pairs are numbered from 1 to Count,
// with the storage and growth of RList.
#pragma once

#include "foundation/SlotStorage.h"
#include "foundation/Variant.h"

#include <QString>

class RNamedList
{
public:
    RNamedList();

    void Add(const QString& key, Variant value);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_pairs.EnsureCanHold(n); }
    qint16 Count() const { return m_pairs.Count(); }
    qint16 UpperBound() const { return m_pairs.UpperBound(); }
    void Clear() { m_pairs.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    QString Keys(int index) const { return m_pairs.At(index).name; }
    Variant Values(int index) const { return m_pairs.At(index).value; }
    // Values are plain: an object reference throws LbxError(TypeMismatch).
    void SetValues(int index, const Variant& newValue);

    Variant ValueByKey(const QString& key) const { return FindKey(key); }
    // Sets the value of every pair whose name equals key ignoring case; adds nothing when none does.
    void SetValueByKey(const QString& key, const Variant& newValue);

    bool IsPresent(const QString& k) const { return FindIndex(k) != -1; }
    // The value of the first pair whose name equals k ignoring case; a null object reference when
    // none does.
    Variant FindKey(const QString& k) const;
    void Remove(int index) { m_pairs.RemoveAt(index); }

private:
    struct Pair
    {
        QString name;
        Variant value;
    };

    qint16 FindIndex(const QString& name) const;

    SlotStorage<Pair, qint16> m_pairs;
};

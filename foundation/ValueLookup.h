// A small ordered map of variant keys to texts, with a reverse search by text and a fill of a
// list control with the texts. Keys compare by VariantEquals (numbers numerically, texts exactly)
// and are plain values. Keys need not be unique: look-ups and writes by key see only the first
// match. Pairs are numbered from 1 to Count (32-bit), with the storage and growth of RList.
#pragma once

#include "foundation/SlotStorage.h"
#include "foundation/Variant.h"

#include <QString>
#include <limits>

class ValueLookup
{
public:
    ValueLookup();

    // Keys are plain: an object reference throws LbxError(TypeMismatch).
    void Add(Variant k, QString v);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) past the 32-bit range.
    void EnsureCanHold(qint32 n) { m_pairs.EnsureCanHold(n); }
    qint32 Count() const { return m_pairs.Count(); }
    qint32 UpperBound() const { return m_pairs.UpperBound(); }
    void Clear() { m_pairs.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    Variant Key(qint32 index) const { return m_pairs.At(index).key; }
    QString Value(qint32 index) const { return m_pairs.At(index).value; }
    void SetValue(qint32 index, const QString& newValue);

    // The text of the first pair whose key equals key; the empty text when none does.
    QString ValueByKey(const Variant& key) const;
    // Replaces the text of the first pair whose key equals key (only that one); nothing happens
    // when none does.
    void SetValueByKey(const Variant& key, const QString& newValue);

    // Adds each pair's text (not its key), pair 1 first.
    // Any control with addItem(QString), a list box or a combo box; a template, so that this
    // window-free header needs no widget header.
    template <class ListControl> void AddToListControl(ListControl* control) const
    {
        for (const Pair& pair : m_pairs)
            control->addItem(pair.value);
    }

    bool IsPresent(const Variant& k) const { return Find(k) != -1; }
    // The first pair whose key equals k; -1 when none does.
    qint32 Find(const Variant& k) const;
    // The first pair whose text equals v by VariantEquals (so a number never finds a text); -1
    // when none does.
    qint32 FindValue(const Variant& v) const;
    void Remove(qint32 index) { m_pairs.RemoveAt(index); }
    // Appends every pair of r in order; the pairs already here stay.
    void Copy(const ValueLookup& r);

private:
    struct Pair
    {
        Variant key;
        QString value;
    };

    // One below the 32-bit maximum, so that the number of slots (the bound plus slot 0) is a
    // 32-bit number too.
    static constexpr qint64 MaxUpperBound = std::numeric_limits<qint32>::max() - 1;

    SlotStorage<Pair, qint32, MaxUpperBound> m_pairs;
};

// A small ordered map of names to variant values, searched from the first pair to the last.
// Names compare with letter case ignored (RUtils::SameText); any other difference, a space or an
// accent, makes two names different. Names need not be unique: look-ups see the first match,
// writes by name change every match. Values are plain values. Pairs are numbered from 1 to Count,
// with the growth of RList applied to both arrays.
#pragma once

#include "foundation/Variant.h"

#include <QList>
#include <QString>

class RNamedList
{
public:
    RNamedList();

    void Add(const QString& key, Variant value);
    // Grows both arrays to slots 0 to n + 10 when their upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n);
    qint16 Count() const { return m_count; }
    qint16 UpperBound() const { return static_cast<qint16>(m_names.size() - 1); }
    void Clear();

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    QString Keys(int index) const;
    Variant Values(int index) const;
    // Values are plain: an object reference throws LbxError(TypeMismatch).
    void SetValues(int index, const Variant& newValue);

    Variant ValueByKey(const QString& key) const { return FindKey(key); }
    // Sets the value of every pair whose name equals key ignoring case; adds nothing when none does.
    void SetValueByKey(const QString& key, const Variant& newValue);

    bool IsPresent(const QString& k) const;
    // The value of the first pair whose name equals k ignoring case; a null object reference when
    // none does.
    Variant FindKey(const QString& k) const;
    void Remove(int index);

private:
    void CheckIndex(int index) const;

    QList<QString> m_names;
    QList<Variant> m_values;
    qint16 m_count = 0;
};

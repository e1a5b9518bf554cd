/*
 * Both searches scan the pairs from the first one with VariantEquals, so the earliest match wins,
 * and writing by key changes that pair alone.
 */
#include "foundation/ValueLookup.h"

#include "foundation/LbxError.h"

ValueLookup::ValueLookup() = default;

void ValueLookup::Add(Variant k, QString v)
{
    if (k.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    m_pairs.Append(Pair{std::move(k), std::move(v)});
}

void ValueLookup::SetValue(qint32 index, const QString& newValue)
{
    m_pairs.At(index).value = newValue;
}

QString ValueLookup::ValueByKey(const Variant& key) const
{
    const qint32 index = Find(key);
    return index == -1 ? QString() : m_pairs.At(index).value;
}

void ValueLookup::SetValueByKey(const Variant& key, const QString& newValue)
{
    const qint32 index = Find(key);
    if (index != -1)
        m_pairs.At(index).value = newValue;
}

qint32 ValueLookup::Find(const Variant& k) const
{
    return m_pairs.FindIf([&](const Pair& pair) { return VariantEquals(pair.key, k); });
}

qint32 ValueLookup::FindValue(const Variant& v) const
{
    // The stored text is wrapped as a variant for the comparison, so an empty variant finds an
    // empty text.
    return m_pairs.FindIf([&](const Pair& pair) { return VariantEquals(Variant(pair.value), v); });
}

void ValueLookup::Copy(const ValueLookup& r)
{
    // Taking the count first lets a list be copied into itself: the loop ends after the original
    // pairs.
    const qint32 count = r.Count();
    for (qint32 i = 1; i <= count; ++i) {
        const Pair& pair = r.m_pairs.At(i);
        Add(pair.key, pair.value);
    }
}

#include "foundation/RNamedList.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

namespace {

// Values are kept as plain values; an object has no plain value of its own.
const Variant& PlainValue(const Variant& value)
{
    if (value.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    return value;
}

} // namespace

RNamedList::RNamedList() = default;

void RNamedList::Add(const QString& key, Variant value)
{
    PlainValue(value);
    // The pair is built before the storage grows, so key may be one of the names.
    m_pairs.Append(Pair{key, std::move(value)});
}

void RNamedList::SetValues(int index, const Variant& newValue)
{
    Pair& pair = m_pairs.At(index);
    pair.value = PlainValue(newValue);
}

void RNamedList::SetValueByKey(const QString& key, const Variant& newValue)
{
    // A copy: the new value may be one of the values about to change.
    const Variant value = PlainValue(newValue);
    for (int i = 1; i <= m_pairs.Count(); ++i) {
        Pair& pair = m_pairs.At(i);
        if (RUtils::SameText(pair.name, key))
            pair.value = value;
    }
}

Variant RNamedList::FindKey(const QString& k) const
{
    const qint16 index = FindIndex(k);
    return index == -1 ? Variant(std::shared_ptr<VariantObject>()) : m_pairs.At(index).value;
}

qint16 RNamedList::FindIndex(const QString& name) const
{
    return m_pairs.FindIf([&](const Pair& pair) { return RUtils::SameText(pair.name, name); });
}

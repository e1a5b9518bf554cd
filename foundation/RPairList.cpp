#include "foundation/RPairList.h"

#include "foundation/LbxError.h"

namespace {

// Values are kept as plain values; an object has no plain value of its own.
const Variant& PlainValue(const Variant& value)
{
    if (value.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    return value;
}

} // namespace

RPairList::RPairList() = default;

void RPairList::Add(Variant key, Variant value)
{
    PlainValue(value);
    m_pairs.Append(Pair{std::move(key), std::move(value)});
}

void RPairList::SetValues(int index, const Variant& newValue)
{
    Pair& pair = m_pairs.At(index);
    pair.value = PlainValue(newValue);
}

void RPairList::SetValueByKey(const Variant& key, const Variant& newValue)
{
    PlainValue(newValue);
    // Copies: either argument may be one of the values about to change.
    const Variant searchKey = key;
    const Variant value = newValue;
    for (int i = 1; i <= m_pairs.Count(); ++i) {
        Pair& pair = m_pairs.At(i);
        if (VariantEquals(pair.key, searchKey))
            pair.value = value;
    }
}

Variant RPairList::FindKey(const Variant& v) const
{
    const qint16 index = FindIndex(v);
    return index == -1 ? Variant(std::shared_ptr<VariantObject>()) : m_pairs.At(index).value;
}

qint16 RPairList::FindIndex(const Variant& key) const
{
    return m_pairs.FindIf([&](const Pair& pair) { return VariantEquals(pair.key, key); });
}

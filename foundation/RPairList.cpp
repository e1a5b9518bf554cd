#include "foundation/RPairList.h"

#include "foundation/LbxError.h"

namespace {

constexpr int InitialUpperBound = 10;
constexpr int GrowthMargin = 10;
constexpr int MaxUpperBound = 32767;

// Values are kept as plain values; an object has no plain value of its own.
const Variant& PlainValue(const Variant& value)
{
    if (value.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    return value;
}

} // namespace

RPairList::RPairList() : m_keys(InitialUpperBound + 1), m_values(InitialUpperBound + 1) {}

void RPairList::Add(Variant key, Variant value)
{
    PlainValue(value);
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_keys[m_count] = std::move(key);
    m_values[m_count] = std::move(value);
}

void RPairList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_keys.resize(newUpperBound + 1);
    m_values.resize(newUpperBound + 1);
}

void RPairList::Clear()
{
    for (int i = 1; i <= m_count; ++i) {
        m_keys[i] = Variant();
        m_values[i] = Variant();
    }
    m_count = 0;
}

Variant RPairList::Keys(int index) const
{
    CheckIndex(index);
    return m_keys[index];
}

Variant RPairList::Values(int index) const
{
    CheckIndex(index);
    return m_values[index];
}

void RPairList::SetValues(int index, const Variant& newValue)
{
    CheckIndex(index);
    m_values[index] = PlainValue(newValue);
}

void RPairList::SetValueByKey(const Variant& key, const Variant& newValue)
{
    PlainValue(newValue);
    // Copies: either argument may be one of the values about to change.
    const Variant searchKey = key;
    const Variant value = newValue;
    for (int i = 1; i <= m_count; ++i) {
        if (VariantEquals(m_keys[i], searchKey))
            m_values[i] = value;
    }
}

bool RPairList::IsPresent(const Variant& v) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (VariantEquals(m_keys[i], v))
            return true;
    }
    return false;
}

Variant RPairList::FindKey(const Variant& v) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (VariantEquals(m_keys[i], v))
            return m_values[i];
    }
    return Variant(std::shared_ptr<VariantObject>());
}

void RPairList::Remove(int index)
{
    CheckIndex(index);
    for (int i = index; i < m_count; ++i) {
        m_keys[i] = m_keys[i + 1];
        m_values[i] = m_values[i + 1];
    }
    m_keys[m_count] = Variant();
    m_values[m_count] = Variant();
    --m_count;
}

void RPairList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

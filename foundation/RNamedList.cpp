#include "foundation/RNamedList.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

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

RNamedList::RNamedList() : m_names(InitialUpperBound + 1), m_values(InitialUpperBound + 1) {}

void RNamedList::Add(const QString& key, Variant value)
{
    PlainValue(value);
    const QString name = key; // key may be one of the names, which growing would move
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_names[m_count] = name;
    m_values[m_count] = std::move(value);
}

void RNamedList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_names.resize(newUpperBound + 1);
    m_values.resize(newUpperBound + 1);
}

void RNamedList::Clear()
{
    for (int i = 1; i <= m_count; ++i) {
        m_names[i].clear();
        m_values[i] = Variant();
    }
    m_count = 0;
}

QString RNamedList::Keys(int index) const
{
    CheckIndex(index);
    return m_names[index];
}

Variant RNamedList::Values(int index) const
{
    CheckIndex(index);
    return m_values[index];
}

void RNamedList::SetValues(int index, const Variant& newValue)
{
    CheckIndex(index);
    m_values[index] = PlainValue(newValue);
}

void RNamedList::SetValueByKey(const QString& key, const Variant& newValue)
{
    // A copy: the new value may be one of the values about to change.
    const Variant value = PlainValue(newValue);
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(m_names[i], key))
            m_values[i] = value;
    }
}

bool RNamedList::IsPresent(const QString& k) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(m_names[i], k))
            return true;
    }
    return false;
}

Variant RNamedList::FindKey(const QString& k) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(m_names[i], k))
            return m_values[i];
    }
    return Variant(std::shared_ptr<VariantObject>());
}

void RNamedList::Remove(int index)
{
    CheckIndex(index);
    for (int i = index; i < m_count; ++i) {
        m_names[i] = m_names[i + 1];
        m_values[i] = m_values[i + 1];
    }
    m_names[m_count].clear();
    m_values[m_count] = Variant();
    --m_count;
}

void RNamedList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

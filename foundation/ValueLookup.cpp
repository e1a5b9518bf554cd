#include "foundation/ValueLookup.h"

#include "foundation/LbxError.h"

#include <QComboBox>
#include <QListWidget>
#include <limits>

namespace {

constexpr qint32 InitialUpperBound = 10;
constexpr qint32 GrowthMargin = 10;

} // namespace

ValueLookup::ValueLookup() : m_keys(InitialUpperBound + 1), m_values(InitialUpperBound + 1) {}

void ValueLookup::Add(Variant k, QString v)
{
    if (k.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_keys[m_count] = std::move(k);
    m_values[m_count] = std::move(v);
}

void ValueLookup::EnsureCanHold(qint32 n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound >= std::numeric_limits<qint32>::max())
        throw LbxError(LbxError::Overflow);
    m_keys.resize(newUpperBound + 1);
    m_values.resize(newUpperBound + 1);
}

void ValueLookup::Clear()
{
    for (qint32 i = 1; i <= m_count; ++i) {
        m_keys[i] = Variant();
        m_values[i].clear();
    }
    m_count = 0;
}

Variant ValueLookup::Key(qint32 index) const
{
    CheckIndex(index);
    return m_keys[index];
}

QString ValueLookup::Value(qint32 index) const
{
    CheckIndex(index);
    return m_values[index];
}

void ValueLookup::SetValue(qint32 index, const QString& newValue)
{
    CheckIndex(index);
    m_values[index] = newValue;
}

QString ValueLookup::ValueByKey(const Variant& key) const
{
    const qint32 index = Find(key);
    return index == -1 ? QString() : m_values[index];
}

void ValueLookup::SetValueByKey(const Variant& key, const QString& newValue)
{
    const qint32 index = Find(key);
    if (index != -1)
        m_values[index] = newValue;
}

void ValueLookup::AddToListControl(QListWidget* control) const
{
    for (qint32 i = 1; i <= m_count; ++i)
        control->addItem(m_values[i]);
}

void ValueLookup::AddToListControl(QComboBox* control) const
{
    for (qint32 i = 1; i <= m_count; ++i)
        control->addItem(m_values[i]);
}

qint32 ValueLookup::Find(const Variant& k) const
{
    for (qint32 i = 1; i <= m_count; ++i) {
        if (VariantEquals(m_keys[i], k))
            return i;
    }
    return -1;
}

qint32 ValueLookup::FindValue(const Variant& v) const
{
    for (qint32 i = 1; i <= m_count; ++i) {
        if (VariantEquals(Variant(m_values[i]), v))
            return i;
    }
    return -1;
}

void ValueLookup::Remove(qint32 index)
{
    CheckIndex(index);
    for (qint32 i = index; i < m_count; ++i) {
        m_keys[i] = m_keys[i + 1];
        m_values[i] = m_values[i + 1];
    }
    m_keys[m_count] = Variant();
    m_values[m_count].clear();
    --m_count;
}

void ValueLookup::Copy(const ValueLookup& r)
{
    const qint32 count = r.m_count;
    for (qint32 i = 1; i <= count; ++i)
        Add(r.m_keys[i], r.m_values[i]);
}

void ValueLookup::CheckIndex(qint32 index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

#include "foundation/RList.h"

#include "foundation/LbxError.h"

#include <QComboBox>
#include <QListWidget>

namespace {

constexpr int InitialUpperBound = 10;
constexpr int GrowthMargin = 10;
constexpr int MaxUpperBound = 32767;

} // namespace

RList::RList() : m_items(InitialUpperBound + 1) {}

// Taken by value: the argument may be an item of this very list, which growing would move.
void RList::Add(Variant v)
{
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_items[m_count] = std::move(v);
}

void RList::AddReference(Variant v)
{
    if (!v.IsObject())
        throw LbxError(LbxError::ObjectRequired);
    Add(std::move(v));
}

void RList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_items.resize(newUpperBound + 1);
}

void RList::Clear()
{
    for (int i = 1; i <= m_count; ++i)
        m_items[i] = Variant();
    m_count = 0;
}

Variant RList::Items(int index) const
{
    CheckIndex(index);
    return m_items[index];
}

Variant RList::ItemsReference(int index) const
{
    CheckIndex(index);
    if (!m_items[index].IsObject())
        throw LbxError(LbxError::ObjectRequired);
    return m_items[index];
}

void RList::SetItems(int index, const Variant& newValue)
{
    CheckIndex(index);
    if (newValue.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    m_items[index] = newValue;
}

void RList::SetItemsReference(int index, const Variant& newValue)
{
    CheckIndex(index);
    if (!newValue.IsObject())
        throw LbxError(LbxError::ObjectRequired);
    m_items[index] = newValue;
}

void RList::AddToListControl(QListWidget* control) const
{
    for (int i = 1; i <= m_count; ++i)
        control->addItem(m_items[i].ToText());
}

void RList::AddToListControl(QComboBox* control) const
{
    for (int i = 1; i <= m_count; ++i)
        control->addItem(m_items[i].ToText());
}

qint16 RList::Find(const Variant& v) const
{
    // VariantEquals compares object references by identity and never matches an object
    // against a plain value.
    for (int i = 1; i <= m_count; ++i) {
        if (VariantEquals(m_items[i], v))
            return static_cast<qint16>(i);
    }
    return -1;
}

void RList::Remove(int index)
{
    RemoveAt(index, Variant());
}

void RList::RemoveReference(int index)
{
    RemoveAt(index, Variant(std::shared_ptr<VariantObject>()));
}

void RList::Copy(const RList& r)
{
    // The count is taken first so that copying a list into itself doubles it once.
    const int count = r.m_count;
    for (int i = 1; i <= count; ++i)
        Add(r.m_items[i]);
}

void RList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

void RList::RemoveAt(int index, const Variant& vacated)
{
    CheckIndex(index);
    for (int i = index; i < m_count; ++i)
        m_items[i] = m_items[i + 1];
    m_items[m_count] = vacated;
    --m_count;
}

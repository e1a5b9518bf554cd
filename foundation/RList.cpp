#include "foundation/RList.h"

#include "foundation/LbxError.h"

RList::RList() = default;

// Taken by value: the argument may be an item of this very list, which growing would move.
void RList::Add(Variant v)
{
    m_items.Append(std::move(v));
}

void RList::AddReference(Variant v)
{
    if (!v.IsObject())
        throw LbxError(LbxError::ObjectRequired);
    Add(std::move(v));
}

Variant RList::ItemsReference(int index) const
{
    const Variant& item = m_items.At(index);
    if (!item.IsObject())
        throw LbxError(LbxError::ObjectRequired);
    return item;
}

void RList::SetItems(int index, const Variant& newValue)
{
    Variant& item = m_items.At(index);
    if (newValue.IsObject())
        throw LbxError(LbxError::TypeMismatch);
    item = newValue;
}

void RList::SetItemsReference(int index, const Variant& newValue)
{
    Variant& item = m_items.At(index);
    if (!newValue.IsObject())
        throw LbxError(LbxError::ObjectRequired);
    item = newValue;
}

qint16 RList::Find(const Variant& v) const
{
    // VariantEquals compares object references by identity and never matches an object
    // against a plain value.
    return m_items.FindIf([&](const Variant& item) { return VariantEquals(item, v); });
}

void RList::RemoveReference(int index)
{
    m_items.RemoveAt(index, Variant(std::shared_ptr<VariantObject>()));
}

void RList::Copy(const RList& r)
{
    // The count is taken first so that copying a list into itself doubles it once.
    const int count = r.Count();
    for (int i = 1; i <= count; ++i)
        Add(r.m_items.At(i));
}

/*
 * Keeps shared pointers in a block of slots of which only the first m_count are in use. Public
 * indexes start at 1 and are checked, then lowered by one to reach the slot.
 */
#include "database/LocationList.h"

#include "foundation/LbxError.h"

#include <limits>

LocationList::LocationList() : m_items(5) {}

LocationList& LocationList::Program()
{
    static LocationList list;
    return list;
}

void LocationList::Add(std::shared_ptr<Location> location)
{
    // The count is a qint16, so entry 32767 is the last that fits.
    if (m_count == std::numeric_limits<qint16>::max())
        throw LbxError(LbxError::Overflow);
    EnsureCanHold(static_cast<qint16>(m_count + 1));
    m_items[m_count] = std::move(location);
    ++m_count;
}

void LocationList::AddValue(qint32 id, const QString& name)
{
    Add(std::make_shared<Location>(Location{id, name}));
}

std::shared_ptr<Location> LocationList::Find(qint32 id) const
{
    for (int i = 0; i < m_count; ++i) {
        // Add and SetItems accept null pointers, so an entry may be empty and is skipped.
        if (m_items.at(i) && m_items.at(i)->Id == id)
            return m_items.at(i);
    }
    return nullptr;
}

void LocationList::EnsureCanHold(qint16 count)
{
    // With 5 slots, a sixth entry grows the storage to 11.
    if (m_items.size() < count)
        m_items.resize(count + 5);
}

void LocationList::Clear()
{
    for (int i = 0; i < m_count; ++i)
        m_items[i].reset();
    m_count = 0;
}

void LocationList::CheckIndex(qint16 index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

std::shared_ptr<Location> LocationList::Items(qint16 index) const
{
    CheckIndex(index);
    return m_items.at(index - 1);
}

void LocationList::SetItems(qint16 index, std::shared_ptr<Location> location)
{
    CheckIndex(index);
    m_items[index - 1] = std::move(location);
}

void LocationList::Remove(qint16 index)
{
    CheckIndex(index);
    for (int i = index - 1; i < m_count - 1; ++i)
        m_items[i] = std::move(m_items[i + 1]);
    --m_count;
    // When the last entry is removed the loop moves nothing, and this reset is what releases it.
    m_items[m_count].reset();
}

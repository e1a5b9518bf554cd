/*
 * Stores shared references in slots 1 to Count of a vector whose slot 0 stays null. Appending goes
 * through EnsureCanHold, and Copy appends through AddReference, so the limits are checked in one
 * place. Bounds and look-up by identifier read each element's attributes at the time of the call;
 * nothing is cached.
 */
#include "layout/ShapeRList.h"

#include "foundation/LbxError.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"

namespace {

// Slot numbers are 16-bit numbers; storage grows to the requested size plus ten.
constexpr int MaxSlot = 32767;
constexpr int GrowthMargin = 10;
constexpr int InitialUpperSlot = 10;

} // namespace

ShapeRList::ShapeRList() : m_items(InitialUpperSlot + 1) {}

void ShapeRList::AddReference(std::shared_ptr<Element> element)
{
    if (!element)
        throw LbxError(LbxError::ObjectRequired);
    // Growing comes before the count is raised, so an overflow error leaves the list unchanged.
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_items[m_count] = std::move(element);
}

void ShapeRList::EnsureCanHold(int n)
{
    const int upperSlot = static_cast<int>(m_items.size()) - 1;
    if (upperSlot >= n)
        return;
    if (n > MaxSlot - GrowthMargin)
        throw LbxError(LbxError::Overflow);
    // The eleventh element asks for n = 11 while the upper slot is 10; the vector then gets 22
    // slots, 0 to 21.
    m_items.resize(n + GrowthMargin + 1);
}

void ShapeRList::Clear()
{
    // Lowering the count alone would keep the elements alive and let ItemsReference still return
    // them.
    for (int i = 1; i <= m_count; ++i)
        m_items[i].reset();
    m_count = 0;
}

void ShapeRList::Copy(const ShapeRList& other)
{
    // The other list may be this one: its count is taken before anything is appended.
    const int count = other.m_count;
    // AddReference takes its element by value, so the reference is copied before the vector can
    // move its storage.
    for (int i = 1; i <= count; ++i)
        AddReference(other.m_items[i]);
}

std::shared_ptr<Element> ShapeRList::ItemsReference(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_items[index];
}

void ShapeRList::AddToListControl(const std::function<void(const std::shared_ptr<Element>&)>& addItem) const
{
    // The callback receives a reference into the vector, so it must not add or remove elements of
    // this list while it runs.
    for (int i = 1; i <= m_count; ++i)
        addItem(m_items[i]);
}

qint16 ShapeRList::Find(const std::shared_ptr<Element>& element) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (m_items[i] == element)
            return static_cast<qint16>(i);
    }
    return -1;
}

void ShapeRList::RemoveReference(int index)
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
    // Removing 2 of 4 moves slot 3 to 2 and slot 4 to 3. When the last element goes, the loop does
    // not run and the reset below releases it.
    for (int j = index; j < m_count; ++j)
        m_items[j] = std::move(m_items[j + 1]);
    m_items[m_count].reset();
    --m_count;
}

void ShapeRList::GetBounds(double& minX, double& minY, double& maxX, double& maxY) const
{
    // An empty list does not throw, so a caller that must tell it from elements at the origin has
    // to check Count.
    if (m_count == 0) {
        minX = minY = maxX = maxY = 0;
        return;
    }
    const std::shared_ptr<CommonAttrbutes> first = m_items[1]->Element_Attribs();
    double lowX = first->X();
    double lowY = first->Y();
    double highX = first->Right();
    double highY = first->Bottom();
    for (int i = 2; i <= m_count; ++i) {
        const std::shared_ptr<CommonAttrbutes> attribs = m_items[i]->Element_Attribs();
        if (attribs->X() < lowX)
            lowX = attribs->X();
        if (attribs->Y() < lowY)
            lowY = attribs->Y();
        if (attribs->Right() > highX)
            highX = attribs->Right();
        if (attribs->Bottom() > highY)
            highY = attribs->Bottom();
    }
    minX = lowX;
    minY = lowY;
    maxX = highX;
    maxY = highY;
}

std::shared_ptr<Element> ShapeRList::FindId(const QString& id, qint16 side) const
{
    for (int i = 1; i <= m_count; ++i) {
        const std::shared_ptr<CommonAttrbutes> attribs = m_items[i]->Element_Attribs();
        // Both conditions must hold, so the same identifier can be used on two sides and each is
        // found by its own side.
        if (attribs->IdString() == id && attribs->Side() == side)
            return m_items[i];
    }
    return nullptr;
}

// The shop's typed lists: 1-based, holding shared references to their elements, with a 16-bit
// count and a capacity that starts at 10 and, when too small, grows to the needed count plus 10.
// An index outside 1 to Count is an error of the caller (LbxError, subscript out of range).
// Members that need an element's Id, Init or InitFromOpenRs exist only for element kinds that
// have them.
#pragma once

#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "foundation/ListControl.h"

#include <QList>
#include <limits>
#include <memory>

namespace Consumables {

template <typename T> class ConsumablesList
{
public:
    using Element = std::shared_ptr<T>;

    qint16 Count() const { return qint16(m_items.size()); }
    int Capacity() const { return m_capacity; }

    void EnsureCanHold(int needed)
    {
        if (m_capacity < needed)
            m_capacity = needed + 10;
    }

    void Add(Element element)
    {
        if (m_items.size() >= std::numeric_limits<qint16>::max())
            throw LbxError(LbxError::Overflow);
        EnsureCanHold(int(m_items.size()) + 1);
        m_items.append(std::move(element));
    }

    const Element& Items(int index) const { return m_items.at(Checked(index)); }
    void SetItems(int index, Element element) { m_items[Checked(index)] = std::move(element); }
    void Remove(int index) { m_items.removeAt(Checked(index)); }
    void Clear() { m_items.clear(); }

    // Appends the other list's references; the count is read once, so a list copied into
    // itself holds each element twice.
    void Copy(const ConsumablesList& other)
    {
        const QList<Element> items = other.m_items;
        for (const Element& element : items)
            Add(element);
    }

    // Clears the control and adds each element's Name in order, with its Id as the entry's item
    // data when withIds is set.
    void FillListControl(ListControl& control, bool withIds) const
    {
        control.Clear();
        for (const Element& element : m_items)
            control.AddItem(element->Name(), withIds ? QVariant(element->Id()) : QVariant());
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    // The smallest index whose element has the id, else -1.
    int FindId(qint32 id) const
    {
        for (int index = 0; index < m_items.size(); ++index) {
            if (m_items.at(index)->Id() == id)
                return index + 1;
        }
        return -1;
    }
    int Find(const T& element) const { return FindId(element.Id()); }
    bool IsPresent(const T& element) const { return FindId(element.Id()) != -1; }
    bool IsPresentId(qint32 id) const { return FindId(id) != -1; }

    // A new element loaded by id (kept empty when there is none), appended.
    void AddNewRegion(qint32 id)
    {
        auto element = std::make_shared<T>();
        element->Init(id);
        Add(element);
    }

    // One element per row from the current row to the end.
    void AddFromOpenRs(RecordSet& rs)
    {
        for (; !rs.AtEnd(); rs.MoveNext()) {
            auto element = std::make_shared<T>();
            element->InitFromOpenRs(rs);
            Add(element);
        }
    }

private:
    int Checked(int index) const
    {
        if (index < 1 || index > m_items.size())
            throw LbxError(LbxError::SubscriptOutOfRange);
        return index - 1;
    }

    QList<Element> m_items;
    int m_capacity = 10;
};

} // namespace Consumables

/*
 * Keeps shared visitor records in a vector and presents them with indexes from 1, subtracting one
 * at each vector access. The appending methods all go through Add, which makes room first.
 */
#include "visitors/RVisitorList.h"

#include "database/RecordSet.h"
#include "foundation/Variant.h"

void RVisitorList::Add(std::shared_ptr<VisitorData> visitor)
{
    EnsureCanHold(Count() + 1);
    m_items.push_back(std::move(visitor));
}

std::shared_ptr<VisitorData> RVisitorList::Loaded(qint32 id)
{
    auto visitor = std::make_shared<VisitorData>();
    visitor->Load(id);
    return visitor;
}

void RVisitorList::AddVisitor(qint32 id)
{
    Add(Loaded(id));
}

void RVisitorList::AddFromOpenRs(RecordSet& rs, const QString& dataField)
{
    while (!rs.AtEnd()) {
        auto visitor = std::make_shared<VisitorData>();
        visitor->LoadFromOpenRs(rs);
        // Set before Add, because the record is moved into the list there.
        if (!dataField.isEmpty())
            visitor->CustomInfo = rs.Field(dataField);
        Add(std::move(visitor));
        rs.MoveNext();
    }
}

void RVisitorList::AddVisitorWithData(qint32 id, const Variant& data)
{
    std::shared_ptr<VisitorData> visitor = Loaded(id);
    visitor->CustomInfo = data;
    Add(std::move(visitor));
}

void RVisitorList::EnsureCanHold(int count)
{
    // The room starts at 10, so the eleventh entry raises it to 21 and reserves that much; the
    // next growth comes with the twenty-second.
    if (m_room < count) {
        m_room = count + 10;
        m_items.reserve(m_room);
    }
}

void RVisitorList::Clear()
{
    m_items.clear();
}

const std::shared_ptr<VisitorData>& RVisitorList::Items(int index) const
{
    // Index 0 or one past Count makes at() throw std::out_of_range.
    return m_items.at(index - 1);
}

void RVisitorList::SetItems(int index, std::shared_ptr<VisitorData> visitor)
{
    m_items.at(index - 1) = std::move(visitor);
}

void RVisitorList::AddToListControl(const std::function<void(const QString&)>& addItem) const
{
    for (const std::shared_ptr<VisitorData>& visitor : m_items)
        addItem(visitor->RawName);
}

// Reads through each entry up to the match, so the list must not hold null records.
int RVisitorList::FindId(qint32 id) const
{
    for (int index = 1; index <= Count(); ++index) {
        if (Items(index)->VisitorId == id)
            return index;
    }
    return -1;
}

void RVisitorList::Remove(int index)
{
    // Called only for its range check: erase with a bad position would be undefined behaviour
    // instead of an exception.
    m_items.at(index - 1);
    m_items.erase(m_items.begin() + (index - 1));
}

void RVisitorList::Copy(const RVisitorList& from)
{
    // A copy first, so that a list may be copied into itself.
    const std::vector<std::shared_ptr<VisitorData>> items = from.m_items;
    for (const std::shared_ptr<VisitorData>& visitor : items)
        Add(visitor);
}

// A growable list of visitor records indexed from 1, with look-up by visitor id. The records are
// shared with their other holders: removing one only drops the list's reference.
#pragma once

#include "database/VisitorData.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class RecordSet;
class Variant;

class RVisitorList
{
public:
    void Add(std::shared_ptr<VisitorData> visitor);
    // A new record loaded with that id is appended, also when there is no such visitor.
    void AddVisitor(qint32 id);
    // One new record per remaining row of the result set, which is left at its end; the value
    // of the data field, when one is named, becomes each record's CustomInfo.
    void AddFromOpenRs(RecordSet& rs, const QString& dataField = QString());
    void AddVisitorWithData(qint32 id, const Variant& data);
    // Room for N entries: below N the room grows to N + 10.
    void EnsureCanHold(int count);

    int Count() const { return static_cast<int>(m_items.size()); }
    int Room() const { return m_room; }
    // Drops every entry; the room stays.
    void Clear();
    const std::shared_ptr<VisitorData>& Items(int index) const;
    void SetItems(int index, std::shared_ptr<VisitorData> visitor);
    // Each entry's stored name, one line each, through the list control's add member.
    void AddToListControl(const std::function<void(const QString&)>& addItem) const;

    bool IsPresent(const VisitorData& visitor) const { return IsPresentId(visitor.VisitorId); }
    bool IsPresentId(qint32 id) const { return FindId(id) != -1; }
    int Find(const VisitorData& visitor) const { return FindId(visitor.VisitorId); }
    // The index of the first entry with that id, -1 when none.
    int FindId(qint32 id) const;
    // Later entries move down by one.
    void Remove(int index);
    // Appends the other list's records, shared.
    void Copy(const RVisitorList& from);

private:
    static std::shared_ptr<VisitorData> Loaded(qint32 id);

    std::vector<std::shared_ptr<VisitorData>> m_items;
    int m_room = 10;
};

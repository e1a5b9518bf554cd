// A growable list of XML tag references, numbered from 1 to Count, with the storage and growth
// of RList (slots 0 to 10 at first, growth to the requested count plus 10, at most 32,767 slots).
// Tags are found by name with letter case ignored.
#pragma once

#include "foundation/SlotStorage.h"

#include <QString>
#include <memory>

class StringList;
class XMLTag;

class XMLTagList
{
public:
    using TagRef = std::shared_ptr<XMLTag>;

    XMLTagList();

    void Add(TagRef v);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_items.EnsureCanHold(n); }
    qint16 Count() const { return m_items.Count(); }
    qint16 UpperBound() const { return m_items.UpperBound(); }
    // Releases every tag; the storage keeps its size.
    void Clear() { m_items.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    TagRef Items(int index) const { return m_items.At(index); }
    void SetItems(int index, TagRef newValue);

    // Searches by Name, ignoring case; a null slot met on the way throws LbxError(ObjectNotSet).
    bool IsPresent(const QString& tagName) const { return Find(tagName) != nullptr; }
    // The first tag of that name; null when none has it.
    TagRef Find(const QString& tagName) const;
    // Every tag of that name, in order; an empty list when none has it.
    XMLTagList FindAll(const QString& tagName) const;

    void Remove(int index) { m_items.RemoveAt(index); }
    // Appends every tag of r, in order.
    void Copy(const XMLTagList& r);
    // Takes the last tag off the list; throws LbxError(SubscriptOutOfRange) when it is empty.
    TagRef Pop();
    // The last tag, left in place; null when the list is empty.
    TagRef Peek() const { return m_items.Last(); }

    // Each tag's XMLTag::Dump at level + 1, in order.
    void Dump(StringList& s, int level) const;

private:
    SlotStorage<TagRef, qint16> m_items;
};

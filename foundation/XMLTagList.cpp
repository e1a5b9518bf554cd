#include "foundation/XMLTagList.h"

#include "foundation/LbxError.h"
#include "foundation/StringList.h"
#include "foundation/TextHelpers.h"
#include "foundation/XMLTag.h"

namespace {

// The tag a slot refers to; a null slot throws LbxError(ObjectNotSet).
const XMLTag& TagOf(const XMLTagList::TagRef& tag)
{
    if (!tag)
        throw LbxError(LbxError::ObjectNotSet);
    return *tag;
}

bool HasName(const XMLTagList::TagRef& tag, const QString& tagName)
{
    return RUtils::SameText(TagOf(tag).Name(), tagName);
}

} // namespace

XMLTagList::XMLTagList() = default;

// Taken by value: the argument may be an item of this very list, which growing would move.
void XMLTagList::Add(TagRef v)
{
    m_items.Append(std::move(v));
}

void XMLTagList::SetItems(int index, TagRef newValue)
{
    m_items.At(index) = std::move(newValue);
}

XMLTagList::TagRef XMLTagList::Find(const QString& tagName) const
{
    const qint16 index = m_items.FindIf([&](const TagRef& tag) { return HasName(tag, tagName); });
    return index == -1 ? nullptr : m_items.At(index);
}

XMLTagList XMLTagList::FindAll(const QString& tagName) const
{
    XMLTagList found;
    for (const TagRef& tag : m_items) {
        if (HasName(tag, tagName))
            found.Add(tag);
    }
    return found;
}

void XMLTagList::Copy(const XMLTagList& r)
{
    const int count = r.Count();
    for (int i = 1; i <= count; ++i)
        Add(r.m_items.At(i));
}

XMLTagList::TagRef XMLTagList::Pop()
{
    // An empty list has no item Count, so At throws LbxError(SubscriptOutOfRange).
    TagRef last = m_items.At(m_items.Count());
    m_items.RemoveAt(m_items.Count());
    return last;
}

void XMLTagList::Dump(StringList& s, int level) const
{
    for (const TagRef& tag : m_items)
        TagOf(tag).Dump(s, level + 1);
}

#include "foundation/XMLTagList.h"

#include "foundation/LbxError.h"
#include "foundation/StringList.h"
#include "foundation/TextHelpers.h"
#include "foundation/XMLTag.h"

namespace {

constexpr int InitialUpperBound = 10;
constexpr int GrowthMargin = 10;
constexpr int MaxUpperBound = 32767;

} // namespace

XMLTagList::XMLTagList() : m_items(InitialUpperBound + 1) {}

// Taken by value: the argument may be an item of this very list, which growing would move.
void XMLTagList::Add(TagRef v)
{
    EnsureCanHold(m_count + 1);
    ++m_count;
    m_items[m_count] = std::move(v);
}

void XMLTagList::EnsureCanHold(int n)
{
    if (UpperBound() >= n)
        return;
    const qint64 newUpperBound = static_cast<qint64>(n) + GrowthMargin;
    if (newUpperBound > MaxUpperBound)
        throw LbxError(LbxError::Overflow);
    m_items.resize(newUpperBound + 1);
}

void XMLTagList::Clear()
{
    for (int i = 1; i <= m_count; ++i)
        m_items[i].reset();
    m_count = 0;
}

XMLTagList::TagRef XMLTagList::Items(int index) const
{
    CheckIndex(index);
    return m_items[index];
}

void XMLTagList::SetItems(int index, TagRef newValue)
{
    CheckIndex(index);
    m_items[index] = std::move(newValue);
}

XMLTagList::TagRef XMLTagList::Find(const QString& tagName) const
{
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(TagAt(i).Name(), tagName))
            return m_items[i];
    }
    return nullptr;
}

XMLTagList XMLTagList::FindAll(const QString& tagName) const
{
    XMLTagList found;
    for (int i = 1; i <= m_count; ++i) {
        if (RUtils::SameText(TagAt(i).Name(), tagName))
            found.Add(m_items[i]);
    }
    return found;
}

void XMLTagList::Remove(int index)
{
    CheckIndex(index);
    for (int i = index; i < m_count; ++i)
        m_items[i] = std::move(m_items[i + 1]);
    m_items[m_count].reset();
    --m_count;
}

void XMLTagList::Copy(const XMLTagList& r)
{
    const int count = r.m_count;
    for (int i = 1; i <= count; ++i)
        Add(r.m_items[i]);
}

XMLTagList::TagRef XMLTagList::Pop()
{
    if (m_count == 0)
        throw LbxError(LbxError::SubscriptOutOfRange);
    TagRef last = std::move(m_items[m_count]);
    m_items[m_count].reset();
    --m_count;
    return last;
}

void XMLTagList::Dump(StringList& s, int level) const
{
    for (int i = 1; i <= m_count; ++i)
        TagAt(i).Dump(s, level + 1);
}

void XMLTagList::CheckIndex(int index) const
{
    if (index < 1 || index > m_count)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

const XMLTag& XMLTagList::TagAt(int index) const
{
    if (!m_items[index])
        throw LbxError(LbxError::ObjectNotSet);
    return *m_items[index];
}

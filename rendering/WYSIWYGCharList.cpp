#include "rendering/WYSIWYGCharList.h"

#include "foundation/LbxError.h"
#include "rendering/PreciseFont.h"
#include "rendering/WYSIWYGChar.h"

#include <algorithm>

namespace {

// The room a list grows by beyond what it needs, so that adding is rarely a reallocation.
constexpr qint32 GrowthRoom = 10;

} // namespace

void WYSIWYGCharList::Add(const std::shared_ptr<WYSIWYGChar>& ch)
{
    EnsureCanHold(Count() + 1);
    m_items.push_back(ch);
    m_totalWidth += ch->PrintedWidth();
}

void WYSIWYGCharList::EnsureCanHold(qint32 n)
{
    if (n > qint32(m_items.capacity()))
        m_items.reserve(size_t(n) + GrowthRoom);
}

void WYSIWYGCharList::Clear()
{
    m_items.clear();
    m_totalWidth = 0;
}

void WYSIWYGCharList::Copy(const WYSIWYGCharList& other)
{
    // Copying a list into itself appends its content once.
    const auto items = other.m_items;
    for (const auto& item : items)
        Add(item);
}

const std::shared_ptr<WYSIWYGChar>& WYSIWYGCharList::Items(qint32 index) const
{
    if (index < 1 || index > Count())
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_items[size_t(index - 1)];
}

bool WYSIWYGCharList::IsPresent(const WYSIWYGChar* item) const
{
    return std::any_of(m_items.begin(), m_items.end(), [item](const auto& ch) { return ch.get() == item; });
}

void WYSIWYGCharList::Remove(qint32 index)
{
    m_totalWidth -= Items(index)->PrintedWidth();
    m_items.erase(m_items.begin() + (index - 1));
}

double WYSIWYGCharList::GetLargestFontHeight() const
{
    // Font heights are negative for fonts sized by their character height, so the smallest is
    // the largest font; positive heights never win over 0.
    double smallest = 0;
    for (const auto& item : m_items)
        smallest = std::min(item->FontToUse->GetFontHeight(), smallest);
    return -smallest * 1.1;
}

qint32 WYSIWYGCharList::HowManyWillFit(double width) const
{
    if (m_totalWidth < width)
        return Count();
    double sum = 0;
    for (qint32 i = 0; i < Count(); ++i) {
        sum += m_items[size_t(i)]->PrintedWidth();
        if (sum > width)
            return i;
    }
    return Count();
}

QString WYSIWYGCharList::DebugInfo() const
{
    QString info;
    for (const auto& item : m_items)
        info += item->DebugInfo();
    return info;
}

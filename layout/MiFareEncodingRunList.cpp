/*
 * Keeps the runs in a vector of owning pointers, so a run stays at its address while the vector
 * grows. Callers count from 1 and the vector from 0; Items does the conversion and the range
 * check, and copying goes through Clone.
 */
#include "layout/MiFareEncodingRunList.h"

#include "foundation/LbxError.h"

#include <limits>

MiFareEncodingRunList::MiFareEncodingRunList(const MiFareEncodingRunList& other)
{
    Clone(other);
}

MiFareEncodingRunList& MiFareEncodingRunList::operator=(const MiFareEncodingRunList& other)
{
    if (this != &other)
        Clone(other);
    return *this;
}

MiFareEncodingRun& MiFareEncodingRunList::Add(std::unique_ptr<MiFareEncodingRun> run)
{
    if (!run)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("A MiFare data run to add is missing"));
    // Count casts the size to qint16, so one run more than 32767 would make it negative and Items
    // would refuse every index.
    if (m_items.size() >= static_cast<std::size_t>(std::numeric_limits<qint16>::max()))
        throw LbxError(LbxError::Overflow, QStringLiteral("A MiFare settings block holds at most 32767 data runs"));
    m_items.push_back(std::move(run));
    return *m_items.back();
}

void MiFareEncodingRunList::EnsureCanHold(int n)
{
    if (n > 0)
        m_items.reserve(static_cast<std::size_t>(n));
}

MiFareEncodingRun& MiFareEncodingRunList::Items(int index) const
{
    if (index < 1 || index > Count())
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("There is no MiFare data run %1; the list holds %2").arg(index).arg(Count()));
    return *m_items[static_cast<std::size_t>(index - 1)];
}

void MiFareEncodingRunList::Remove(int index)
{
    // Called for its range check alone: erasing at a bad position is undefined behaviour.
    Items(index);
    m_items.erase(m_items.begin() + (index - 1));
}

MiFareEncodingRun* MiFareEncodingRunList::Find(qint16 block) const
{
    for (const auto& run : m_items) {
        if (run->SequenceNumber() == block)
            return run.get();
    }
    return nullptr;
}

void MiFareEncodingRunList::Clone(const MiFareEncodingRunList& other)
{
    // The copies are built aside, so a failed allocation leaves the present runs untouched and
    // cloning a list into itself works.
    std::vector<std::unique_ptr<MiFareEncodingRun>> copies;
    copies.reserve(other.m_items.size());
    for (const auto& run : other.m_items)
        copies.push_back(run->Clone());
    m_items = std::move(copies);
}

/*
 * Keeps the sectors' key settings in a vector of owning pointers, so a pointer from FindSequence
 * or a reference from Add survives later additions. Positions count from 1 and are unrelated to
 * sector numbers; a sector is looked up by its trailer block. Two settings for one trailer are not
 * refused.
 */
#include "layout/MiFareKeySettingsList.h"

#include "foundation/LbxError.h"

#include <limits>

MiFareKeySettingsList::MiFareKeySettingsList(const MiFareKeySettingsList& other)
{
    Clone(other);
}

MiFareKeySettingsList& MiFareKeySettingsList::operator=(const MiFareKeySettingsList& other)
{
    if (this != &other)
        Clone(other);
    return *this;
}

MiFareKeySettings& MiFareKeySettingsList::Add(std::unique_ptr<MiFareKeySettings> settings)
{
    if (!settings)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("A MiFare key setting to add is missing"));
    // Keeps the size within what Count can return as a qint16; at 32768 it would turn negative.
    if (m_items.size() >= static_cast<std::size_t>(std::numeric_limits<qint16>::max()))
        throw LbxError(LbxError::Overflow, QStringLiteral("A MiFare settings block holds at most 32767 key settings"));
    m_items.push_back(std::move(settings));
    return *m_items.back();
}

void MiFareKeySettingsList::EnsureCanHold(int n)
{
    if (n > 0)
        m_items.reserve(static_cast<std::size_t>(n));
}

MiFareKeySettings& MiFareKeySettingsList::Items(int index) const
{
    if (index < 1 || index > Count())
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("There is no MiFare key setting %1; the list holds %2").arg(index).arg(Count()));
    return *m_items[static_cast<std::size_t>(index - 1)];
}

MiFareKeySettings* MiFareKeySettingsList::FindSequence(qint16 trailerBlock) const
{
    // Searched in list order, so of two settings with the same trailer block the earlier one is
    // found.
    for (const auto& settings : m_items) {
        if (settings->SequenceNumber() == trailerBlock)
            return settings.get();
    }
    return nullptr;
}

void MiFareKeySettingsList::Remove(int index)
{
    // Throws for an index outside 1 to Count before the iterator arithmetic below can leave the
    // vector.
    Items(index);
    m_items.erase(m_items.begin() + (index - 1));
}

void MiFareKeySettingsList::Clone(const MiFareKeySettingsList& other)
{
    std::vector<std::unique_ptr<MiFareKeySettings>> copies;
    copies.reserve(other.m_items.size());
    for (const auto& settings : other.m_items)
        copies.push_back(settings->Clone());
    // Replaced in one step once all copies exist; an exception before this point changes nothing.
    m_items = std::move(copies);
}

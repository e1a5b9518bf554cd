#include "support/CodeDictionary.h"

#include <algorithm>

CodeDictionary::CodeDictionary() : m_block(InitialBlockSize)
{
    // The single-byte strings sit at the start of the block and survive every clear.
    for (std::uint32_t code = 0; code < ClearCode; ++code) {
        m_block[code] = static_cast<std::uint8_t>(code);
        m_entries[code] = {code, 1};
    }
    Clear();
}

void CodeDictionary::Clear()
{
    m_used = ClearCode;
    m_nextFree = FirstEntry;
}

CodeDictionary::AddResult CodeDictionary::Add(std::uint32_t prefix, std::uint8_t last)
{
    const Entry source = m_entries[prefix];
    if (source.length > MaxPrefixLength) {
        return AddResult::PrefixTooLong;
    }
    if (m_nextFree >= Capacity) {
        return AddResult::Full;
    }
    const std::size_t length = source.length + 1u;
    while (m_used + length > m_block.size()) {
        m_block.resize(m_block.size() + BlockGrowth);
    }
    // The prefix lies wholly below m_used, so the copy never overlaps itself.
    std::copy_n(m_block.begin() + source.offset, source.length, m_block.begin() + static_cast<std::ptrdiff_t>(m_used));
    m_block[m_used + source.length] = last;
    m_entries[m_nextFree++] = {static_cast<std::uint32_t>(m_used), static_cast<std::uint32_t>(length)};
    m_used += length;
    return AddResult::Added;
}

// The palette decoder's dictionary: codes 0 to 255 stand for one byte each, 256 to 258 are
// control codes, and entries from 259 up to 4095 are added as the stream is decoded. Every
// string lives in one growable block so that adding an entry rarely allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CodeDictionary
{
public:
    static constexpr std::uint32_t ClearCode = 256;
    static constexpr std::uint32_t WidenCode = 257;
    static constexpr std::uint32_t EndCode = 258;
    static constexpr std::uint32_t FirstEntry = 259;
    static constexpr std::uint32_t Capacity = 4096;
    // A string longer than this gets no longer entry.
    static constexpr std::size_t MaxPrefixLength = 2000;

    enum class AddResult
    {
        Added,
        PrefixTooLong,
        Full
    };

    CodeDictionary();

    // Forgets every entry; the next one added is FirstEntry.
    void Clear();

    // True for the single-byte codes and the entries added so far.
    bool Names(std::uint32_t code) const { return code < ClearCode || (code >= FirstEntry && code < m_nextFree); }
    std::uint32_t NextFree() const { return m_nextFree; }

    // The string of a code that Names accepts.
    const std::uint8_t* String(std::uint32_t code) const { return m_block.data() + m_entries[code].offset; }
    std::size_t Length(std::uint32_t code) const { return m_entries[code].length; }
    std::uint8_t FirstByte(std::uint32_t code) const { return m_block[m_entries[code].offset]; }

    // Adds the entry prefix's string followed by last; prefix is a code that Names accepts.
    AddResult Add(std::uint32_t prefix, std::uint8_t last);

private:
    struct Entry
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    static constexpr std::size_t InitialBlockSize = 40000;
    static constexpr std::size_t BlockGrowth = 10240;

    std::vector<std::uint8_t> m_block;
    std::size_t m_used = 0;
    std::array<Entry, Capacity> m_entries;
    std::uint32_t m_nextFree = FirstEntry;
};

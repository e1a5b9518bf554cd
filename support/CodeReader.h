// Reads the variable-width codes of a palette picture's code stream. The bytes are taken in
// order and the bits of each byte from the most significant down, while a code is assembled
// from its least significant bit up: the first bit read is bit 0 of the code.
#pragma once

#include "support/RecordBytes.h"

#include <cstddef>
#include <cstdint>

class CodeReader
{
public:
    // The widest code the reader assembles.
    static constexpr int MaxWidth = 32;

    CodeReader(const RecordBytes& bytes, std::size_t offset);

    // False when the code runs past the record; width is 1 to MaxWidth.
    bool Read(int width, std::uint32_t& code);

private:
    const RecordBytes& m_bytes;
    std::size_t m_next;       // offset of the next byte to load
    std::uint64_t m_bits = 0; // loaded bits not yet read, the next one lowest
    int m_count = 0;          // how many there are
};

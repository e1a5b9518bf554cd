#include "support/CodeReader.h"

#include <array>

namespace {

// Each byte with its bit order reversed. Loading reversed bytes turns "most significant bit
// first within a byte, first bit read into bit 0 of the code" into a plain low-bits-first
// reader, which takes a whole code with one mask and shift.
constexpr std::array<std::uint8_t, 256> ReversedBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        unsigned reversed = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            reversed |= ((value >> bit) & 1u) << (7 - bit);
        }
        table[value] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}();

} // namespace

CodeReader::CodeReader(const RecordBytes& bytes, std::size_t offset) : m_bytes(bytes), m_next(offset) {}

bool CodeReader::Read(int width, std::uint32_t& code)
{
    while (m_count < width) {
        if (!m_bytes.Contains(m_next, 1)) {
            return false;
        }
        m_bits |= std::uint64_t{ReversedBytes[m_bytes.At(m_next++)]} << m_count;
        m_count += 8;
    }
    code = static_cast<std::uint32_t>(m_bits & ((std::uint64_t{1} << width) - 1));
    m_bits >>= width;
    m_count -= width;
    return true;
}

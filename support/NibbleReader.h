// Reads the 4-bit units of a grey picture's stream, in either order within a byte.
#pragma once

#include "support/RecordBytes.h"

#include <cstddef>
#include <cstdint>

class NibbleReader
{
public:
    enum class Order
    {
        LowFirst,
        HighFirst
    };

    NibbleReader(const RecordBytes& bytes, std::size_t offset, Order order);

    // False when the nibble lies beyond the record.
    bool Next(std::uint8_t& nibble);
    // Nibbles read so far.
    std::size_t Count() const { return m_count; }

private:
    const RecordBytes& m_bytes;
    std::size_t m_offset;
    Order m_order;
    std::size_t m_count = 0;
};

/*
 * Hands out a record's nibbles one by one, deriving both byte and half from one running count.
 */
#include "support/NibbleReader.h"

NibbleReader::NibbleReader(const RecordBytes& bytes, std::size_t offset, Order order)
    : m_bytes(bytes), m_offset(offset), m_order(order)
{}

bool NibbleReader::Next(std::uint8_t& nibble)
{
    const std::size_t index = m_count / 2;
    if (!m_bytes.Contains(m_offset, index + 1)) {
        return false;
    }
    const std::uint8_t byte = m_bytes.At(m_offset + index);
    const bool first = m_count % 2 == 0;
    // For byte 0xA3, HighFirst gives 0xA then 0x3; LowFirst gives 0x3 first.
    const bool low = (m_order == Order::LowFirst) == first;
    nibble = low ? (byte & 0x0F) : (byte >> 4);
    ++m_count;
    return true;
}

/*
 * Assembles little-endian numbers byte by byte, so neither alignment nor the host's byte order
 * matters; a value that does not fit whole gives nullopt.
 */
#include "support/RecordBytes.h"

// Only the pointer is kept, so the caller's record must outlive this object.
RecordBytes::RecordBytes(const void* data, std::size_t length)
    : m_data(static_cast<const std::uint8_t*>(data)), m_length(length)
{}

std::optional<std::uint16_t> RecordBytes::ReadU16(std::size_t offset) const
{
    if (!Contains(offset, 2)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
}

std::optional<std::uint32_t> RecordBytes::ReadU32(std::size_t offset) const
{
    if (!Contains(offset, 4)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // Starts from the highest byte: 93 19 04 06 in memory becomes 0x06041993.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | m_data[offset + i];
    }
    return value;
}

std::optional<std::int32_t> RecordBytes::ReadI32(std::size_t offset) const
{
    const auto value = ReadU32(offset);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

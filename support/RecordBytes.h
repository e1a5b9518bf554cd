// Bounded read access to a compressed image record: every read is checked against the length
// the caller gave, so a damaged record cannot send a decoder past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

class RecordBytes
{
public:
    // A length of Unbounded trusts the record to be as long as its contents need.
    static constexpr std::size_t Unbounded = SIZE_MAX;

    RecordBytes(const void* data, std::size_t length);

    std::size_t Length() const { return m_length; }
    bool Contains(std::size_t offset, std::size_t count) const
    {
        return offset <= m_length && count <= m_length - offset;
    }
    // The byte at offset; the caller has checked it with Contains.
    std::uint8_t At(std::size_t offset) const { return m_data[offset]; }

    std::optional<std::uint16_t> ReadU16(std::size_t offset) const;
    std::optional<std::uint32_t> ReadU32(std::size_t offset) const;
    std::optional<std::int32_t> ReadI32(std::size_t offset) const;

private:
    const std::uint8_t* m_data;
    std::size_t m_length;
};

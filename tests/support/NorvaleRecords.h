// Builds compressed image records for the tests and the benchmark: the record header, the
// nibble and code packings, and small encoders for the three picture types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NorvaleRecords {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Magic = 0x06041993;
constexpr std::uint32_t Clear = 256;
constexpr std::uint32_t Widen = 257;
constexpr std::uint32_t End = 258;

struct Header
{
    std::uint16_t type = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int32_t nibbleCount = 0;
    std::int32_t colourCount = 0;
    std::uint32_t magic = Magic;
};

// The 30-byte header followed by data.
Bytes Record(const Header& header, const Bytes& data);

enum class NibbleOrder
{
    LowFirst,
    HighFirst
};
Bytes PackNibbles(const std::vector<std::uint8_t>& nibbles, NibbleOrder order);

// Packs codes at the width a decoder would read them: 9 bits at first, one more after each
// widen code, 9 again after each clear code.
Bytes PackCodes(const std::vector<std::uint32_t>& codes);

// The codes with a widen code inserted wherever a code would not fit the width in force.
std::vector<std::uint32_t> Widened(const std::vector<std::uint32_t>& codes);

// Grey run-length nibbles for pixels given as nibble values 0 to 15 (pixel value / 4).
std::vector<std::uint8_t> EncodeRunLength(const std::vector<std::uint8_t>& levels);
// Grey delta nibbles for pixel values 0 to 63.
std::vector<std::uint8_t> EncodeDelta(const std::vector<std::uint8_t>& values);
// The code stream for palette indices, widening and clearing as the dictionary requires.
std::vector<std::uint32_t> EncodePalette(const std::vector<std::uint8_t>& indices);

// Complete records.
Bytes RunLengthRecord(std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& levels);
Bytes DeltaRecord(std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& values);
// palette holds blue, green, red per entry; indices holds padded rows.
Bytes PaletteRecord(std::uint16_t width, std::uint16_t height, const Bytes& palette,
                    const std::vector<std::uint8_t>& indices);

} // namespace NorvaleRecords

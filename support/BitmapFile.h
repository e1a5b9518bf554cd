// Writes the decoded pictures as bottom-up Windows bitmap files: 24-bit grey for the grey
// types, 8-bit with a palette for the palette type. Rows are written in decoded order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace BitmapFile {

// Bytes in a row of the 8-bit file, and so in a decoded palette row.
std::size_t PaletteRowLength(std::uint16_t width);

// pixels holds width x height grey values 0 to 63; each becomes three equal bytes of four
// times the value. False when the file cannot be written.
bool WriteGrey(std::FILE* file, std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& pixels);

// indices holds at least PaletteRowLength(width) x height palette indices, padding included.
bool WritePalette(std::FILE* file, std::uint16_t width, std::uint16_t height,
                  const std::vector<std::array<std::uint8_t, 4>>& palette, const std::vector<std::uint8_t>& indices);

} // namespace BitmapFile

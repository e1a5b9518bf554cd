/*
 * Builds the whole header block in memory byte by byte, then writes it and the pixel data through
 * one checked write helper. Either writer returns false at the first short write and leaves what
 * was already written in the file, so the caller has to discard it. Pixel rows go out in the order
 * of the buffer, because the positive height in the header already declares them bottom-up.
 */
#include "support/BitmapFile.h"

namespace BitmapFile {

namespace {

// The 14-byte file header plus the 40-byte information header. A palette of four bytes per colour
// follows directly, so with 256 colours the pixel data starts at 54 + 1024 = 1078.
constexpr std::uint32_t HeadersSize = 14 + 40;

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low byte first, whatever the byte order of the machine. The casts drop anything above 16
    // bits.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The file header and the information header. The file size and the image size are left 0,
// which readers accept for uncompressed pictures.
std::vector<std::uint8_t> Headers(std::uint16_t width, std::uint16_t height, std::uint16_t bitsPerPixel,
                                  std::uint32_t colourCount)
{
    std::vector<std::uint8_t> out;
    out.reserve(HeadersSize + 4 * colourCount);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 0);                             // file size
    PutU16(out, 0);                             // reserved
    PutU16(out, 0);                             // reserved
    PutU32(out, HeadersSize + 4 * colourCount); // pixel data offset
    PutU32(out, 40);                            // information header size
    PutU32(out, width);
    PutU32(out, height); // positive: bottom-up rows
    PutU16(out, 1);      // planes
    PutU16(out, bitsPerPixel);
    PutU32(out, 0); // compression
    PutU32(out, 0); // image size
    PutU32(out, 0); // horizontal resolution
    PutU32(out, 0); // vertical resolution
    PutU32(out, colourCount);
    PutU32(out, 0); // important colours
    return out;
}

bool Put(std::FILE* file, const std::uint8_t* data, std::size_t size)
{
    // Zero bytes count as written, so an empty buffer, whose data pointer may be null, never
    // reaches fwrite.
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

} // namespace

std::size_t PaletteRowLength(std::uint16_t width)
{
    // Rounds up to the next multiple of 4, as bitmap rows require: width 5 gives 8, and width 8
    // stays 8.
    return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
}

bool WriteGrey(std::FILE* file, std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& pixels)
{
    const std::vector<std::uint8_t> headers = Headers(width, height, 24, 0);
    if (!Put(file, headers.data(), headers.size())) {
        return false;
    }
    const std::size_t rowLength = (3 * static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    // One row buffer serves every row. The loop below writes only the first 3 x width bytes, so
    // the padding at the end stays zero; at width 5 that is one byte after 15.
    std::vector<std::uint8_t> row(rowLength, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* source = pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            // The highest grey value, 63, becomes 252 and still fits a byte; 64 or more would wrap
            // round.
            const std::uint8_t grey = static_cast<std::uint8_t>(source[x] * 4);
            row[3 * x] = grey;
            row[3 * x + 1] = grey;
            row[3 * x + 2] = grey;
        }
        if (!Put(file, row.data(), row.size())) {
            return false;
        }
    }
    return true;
}

bool WritePalette(std::FILE* file, std::uint16_t width, std::uint16_t height,
                  const std::vector<std::array<std::uint8_t, 4>>& palette, const std::vector<std::uint8_t>& indices)
{
    const std::size_t pixelBytes = PaletteRowLength(width) * height;
    // Checked before anything is written, since the indices go out as one block with their row
    // padding included. A longer buffer is accepted and its tail is ignored.
    if (indices.size() < pixelBytes) {
        return false;
    }
    std::vector<std::uint8_t> headers = Headers(width, height, 8, static_cast<std::uint32_t>(palette.size()));
    for (const auto& entry : palette) {
        headers.insert(headers.end(), entry.begin(), entry.end());
    }
    return Put(file, headers.data(), headers.size()) && Put(file, indices.data(), pixelBytes);
}

} // namespace BitmapFile

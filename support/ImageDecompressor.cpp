#include "support/ImageDecompressor.h"

#include "support/BitmapFile.h"
#include "support/ColourCorrections.h"
#include "support/GreyDecoder.h"
#include "support/PaletteDecoder.h"
#include "support/ReplacementFile.h"

#include <cstdio>
#include <vector>

namespace ImageDecompressor {

namespace {

constexpr std::size_t WidthOffset = 8;
constexpr std::size_t HeightOffset = 10;
constexpr std::size_t TypeOffset = 16;
constexpr std::size_t NibbleCountOffset = 18;
constexpr std::size_t ColourCountOffset = 22;
constexpr std::size_t DataOffset = 30;

constexpr std::uint16_t GreyRunLength = 1;
constexpr std::uint16_t GreyDelta = 2;
constexpr std::uint16_t Palette = 3;
constexpr std::int32_t MaxColourCount = 256;
// A header may declare up to 65535 x 65535 pixels (4 GB) in a record of a few bytes; no stored
// photo comes near 64 megapixels, so anything larger is refused before memory is taken for it.
constexpr std::size_t MaxPixels = std::size_t{64} * 1024 * 1024;
// A delta run token (two nibbles) gives at most 18 pixels, and every delta pixel comes from the
// stream, so a record can describe no more than this many per byte after the header.
constexpr std::size_t MaxDeltaPixelsPerByte = 18;

bool WriteGreyPicture(const RecordBytes& record, std::uint16_t type, std::uint16_t width, std::uint16_t height,
                      std::FILE* file)
{
    // Pixels that a run-length stream does not reach stay black.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    const bool decoded =
        type == GreyRunLength
            ? GreyDecoder::DecodeRunLength(record, DataOffset, *record.ReadI32(NibbleCountOffset), pixels)
            : GreyDecoder::DecodeDelta(record, DataOffset, pixels);
    return decoded && BitmapFile::WriteGrey(file, width, height, pixels);
}

bool WritePalettePicture(const RecordBytes& record, std::uint16_t width, std::uint16_t height, std::FILE* file)
{
    // Without the magic the record holds no palette picture worth writing.
    if (record.ReadU32(0) != Magic) {
        return false;
    }
    const std::int32_t colourCount = *record.ReadI32(ColourCountOffset);
    if (colourCount < 0 || colourCount > MaxColourCount) {
        return false;
    }
    const std::size_t paletteBytes = 3 * static_cast<std::size_t>(colourCount);
    if (!record.Contains(DataOffset, paletteBytes)) {
        return false;
    }
    std::vector<std::array<std::uint8_t, 4>> palette;
    palette.reserve(static_cast<std::size_t>(colourCount));
    for (std::size_t offset = DataOffset; offset < DataOffset + paletteBytes; offset += 3) {
        palette.push_back(
            ColourCorrections::CorrectEntry(record.At(offset), record.At(offset + 1), record.At(offset + 2)));
    }
    // Decoded rows are already padded; the buffer leaves room for up to 3 bytes of padding per row.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 3), 0);
    PaletteDecoder decoder(record, DataOffset + paletteBytes, indices);
    return decoder.Decode() && BitmapFile::WritePalette(file, width, height, palette, indices);
}

// False for a picture too large to decode, or (delta type) larger than its stream can describe.
bool WithinBounds(const RecordBytes& record, std::uint16_t type, std::uint16_t width, std::uint16_t height)
{
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (pixels > MaxPixels) {
        return false;
    }
    const std::size_t streamBytes = record.Length() - DataOffset;
    return type != GreyDelta || (pixels + MaxDeltaPixelsPerByte - 1) / MaxDeltaPixelsPerByte <= streamBytes;
}

// False for a record that contradicts itself: a run-length stream of fewer than no nibbles.
bool SelfConsistent(const RecordBytes& record, std::uint16_t type)
{
    return type != GreyRunLength || *record.ReadI32(NibbleCountOffset) >= 0;
}

} // namespace

int DecompressTo(const RecordBytes& record, const char* fileName)
{
    const auto type = record.ReadU16(TypeOffset);
    if (!type) {
        return -1;
    }
    if (*type != GreyRunLength && *type != GreyDelta && *type != Palette) {
        return 1;
    }
    if (!record.Contains(0, DataOffset)) {
        return -1;
    }
    const std::uint16_t width = *record.ReadU16(WidthOffset);
    const std::uint16_t height = *record.ReadU16(HeightOffset);
    if (!WithinBounds(record, *type, width, height) || !SelfConsistent(record, *type)) {
        return -1;
    }

    ReplacementFile file(fileName);
    if (!file.Stream()) {
        return -1;
    }
    const bool written = *type == Palette ? WritePalettePicture(record, width, height, file.Stream())
                                          : WriteGreyPicture(record, *type, width, height, file.Stream());
    return written && file.Commit() ? 0 : -1;
}

} // namespace ImageDecompressor

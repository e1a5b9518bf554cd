// Turns a compressed image record into a bitmap file.
//
// Record layout (little-endian): magic 0x06041993 at 0, width at 8 and height at 10 (16-bit),
// type at 16 (1 grey run-length, 2 grey delta, 3 palette), nibble count at 18 (type 1),
// colour count at 22 (type 3), data from 30. A palette picture's data is its palette (blue,
// green, red per entry) followed by its code stream.
#pragma once

#include "support/RecordBytes.h"

#include <cstdint>

namespace ImageDecompressor {

constexpr std::uint32_t Magic = 0x06041993;

// 0 when the bitmap file was written; 1 for an unknown type (no file is created); -1 when the
// record is short, inconsistent with itself (a negative nibble count) or cannot be decoded, or
// the file cannot be created or written. The file is written beside its final name and put in
// place only when complete, so that a failure leaves any earlier file at that name as it was. A
// picture of more than 64 megapixels (2^26), or a delta picture with more pixels than 18 per
// byte of its stream, gives -1 before any file is created or memory taken.
int DecompressTo(const RecordBytes& record, const char* fileName);

} // namespace ImageDecompressor

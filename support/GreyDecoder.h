// The two greyscale stream decoders. Both fill a buffer of width x height pixels (values 0 to
// 63) and stop when it is full, whatever the stream still holds.
#pragma once

#include "support/RecordBytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GreyDecoder {

// Run-length stream, low nibble of each byte first; tokens are read while fewer than
// nibbleCount nibbles have been read. Pixels the stream does not reach stay as they are.
// False when a token runs past the record.
bool DecodeRunLength(const RecordBytes& bytes, std::size_t offset, std::int32_t nibbleCount,
                     std::vector<std::uint8_t>& pixels);

// Delta stream, high nibble of each byte first; decodes until every pixel is produced.
// False when the stream ends before that.
bool DecodeDelta(const RecordBytes& bytes, std::size_t offset, std::vector<std::uint8_t>& pixels);

} // namespace GreyDecoder

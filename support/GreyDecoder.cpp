/*
 * Turns nibble streams into grey pixels, with the size of the caller's buffer setting how many are
 * produced. Both decoders take one token per pass and clip runs to the space left, so no write
 * passes the end of the buffer. When they return false, the pixels decoded so far remain in it.
 */
#include "support/GreyDecoder.h"

#include "support/NibbleReader.h"

#include <algorithm>

namespace GreyDecoder {

namespace {

// A run token names its count nibble plus 3 pixels; a run is cut at the buffer's end.
std::size_t RunLength(std::uint8_t countNibble, std::size_t remaining)
{
    return std::min<std::size_t>(countNibble + 3u, remaining);
}

} // namespace

bool DecodeRunLength(const RecordBytes& bytes, std::size_t offset, std::int32_t nibbleCount,
                     std::vector<std::uint8_t>& pixels)
{
    NibbleReader reader(bytes, offset, NibbleReader::Order::LowFirst);
    const std::size_t total = pixels.size();
    // A count of zero or less reads nothing and succeeds, leaving the buffer untouched.
    std::size_t produced = 0;
    // A token begun is finished even when the nibble count runs out inside it.
    while (static_cast<std::int64_t>(reader.Count()) < nibbleCount && produced < total) {
        std::uint8_t nibble = 0;
        if (!reader.Next(nibble)) {
            return false;
        }
        if (nibble != 0) {
            // A nonzero nibble is one pixel: 1 to 15 become 4 to 60.
            pixels[produced++] = static_cast<std::uint8_t>(nibble * 4);
            continue;
        }
        std::uint8_t count = 0;
        if (!reader.Next(count)) {
            return false;
        }
        // A zero nibble opens a run, so a single black pixel needs the pair 0, 0. Counts 1 to 15
        // therefore give runs of 4 to 18.
        if (count == 0) {
            pixels[produced++] = 0;
            continue;
        }
        std::uint8_t value = 0;
        if (!reader.Next(value)) {
            return false;
        }
        const std::size_t run = RunLength(count, total - produced);
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(produced), run, static_cast<std::uint8_t>(value * 4));
        produced += run;
    }
    return true;
}

bool DecodeDelta(const RecordBytes& bytes, std::size_t offset, std::vector<std::uint8_t>& pixels)
{
    NibbleReader reader(bytes, offset, NibbleReader::Order::HighFirst);
    const std::size_t total = pixels.size();
    std::size_t produced = 0;
    int value = 0; // kept modulo 64
    while (produced < total) {
        std::uint8_t nibble = 0;
        if (!reader.Next(nibble)) {
            return false;
        }
        if (nibble <= 6) {
            // Nibbles 0 to 6 are steps of -3 to +3. The mask wraps both ways: 1 with nibble 0
            // gives -2, kept as 62.
            value = (value + nibble - 3) & 63;
            pixels[produced++] = static_cast<std::uint8_t>(value);
        } else if (nibble == 7) {
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            if (!reader.Next(high) || !reader.Next(low)) {
                return false;
            }
            // Replaces the running value outright; the top two bits of the high nibble are
            // dropped.
            value = ((high << 4) | low) & 63;
            pixels[produced++] = static_cast<std::uint8_t>(value);
        } else {
            // Nibbles 8 to 15 give steps of -3 to +4, repeated over a ramp of 3 to 18 pixels.
            const int step = (nibble & 7) - 3;
            std::uint8_t count = 0;
            if (!reader.Next(count)) {
                return false;
            }
            const std::size_t run = RunLength(count, total - produced);
            for (std::size_t i = 0; i < run; ++i) {
                value = (value + step) & 63;
                pixels[produced++] = static_cast<std::uint8_t>(value);
            }
        }
    }
    return true;
}

} // namespace GreyDecoder

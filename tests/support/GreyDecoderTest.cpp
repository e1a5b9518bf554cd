// The two grey picture types: their streams, the 24-bit bitmap file they become, and round
// trips through encoders written from the record format.
#include "support/Decoding.h"
#include "support/NorvaleRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using NorvaleRecords::Bytes;
using NorvaleRecords::NibbleOrder;

namespace {

// The pixel data of a 24-bit file: three bytes of four times each value, rows padded to 4.
Bytes GreyRows(std::size_t width, std::size_t height, const std::vector<std::uint8_t>& values)
{
    // Rounds three bytes per pixel up to a multiple of 4: width 1 gives 4, width 3 gives 12, width
    // 37 gives 112 (111 and one byte of padding).
    const std::size_t rowLength = (3 * width + 3) / 4 * 4;
    Bytes rows(rowLength * height, 0);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const auto grey = static_cast<std::uint8_t>(values[y * width + x] * 4);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                rows[y * rowLength + 3 * x + channel] = grey;
            }
        }
    }
    return rows;
}

// The nibble count is a separate argument, not the size of nibbles, so that a case can state a
// count that ends before or inside the stream. Type 1 packs the low nibble of each byte first,
// type 2 the high one.
Bytes GreyRecord(std::uint16_t type, std::uint16_t width, std::uint16_t height, std::int32_t nibbleCount,
                 const std::vector<std::uint8_t>& nibbles)
{
    const NibbleOrder order = type == 1 ? NibbleOrder::LowFirst : NibbleOrder::HighFirst;
    return NorvaleRecords::Record({.type = type, .width = width, .height = height, .nibbleCount = nibbleCount},
                                  NorvaleRecords::PackNibbles(nibbles, order));
}

} // namespace

// Compares the whole file, so it also fixes the header fields that stay 0, such as the file size
// at byte 2. The three pixels take 9 bytes, and the row is filled up with 3 zeros.
TEST(GreyBitmapFile, RunLengthRecordBecomesTheExactFile)
{
    // Bytes 3F 00 with 4 nibbles: 15 (value 60), 3 (value 12), then 0 0 (value 0).
    const Bytes record = NorvaleRecords::Record({.type = 1, .width = 3, .height = 1, .nibbleCount = 4}, {0x3F, 0x00});
    const Bytes expected = {
        'B',  'M',  0,    0,    0,    0,    0, 0, 0, 0, 54, 0, 0, 0,        // file header
        40,   0,    0,    0,    3,    0,    0, 0, 1, 0, 0,  0, 1, 0, 24, 0, // size, width, height, planes, bits
        0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0,  0, 0, 0, 0,  0,
        0,    0,    0,    0,    0,    0,    0, 0,               // compression .. important
        0xF0, 0xF0, 0xF0, 0x30, 0x30, 0x30, 0, 0, 0, 0, 0,  0}; // one row, padded to 12
    const Decoding::Outcome outcome = Decoding::Bounded(record);
    EXPECT_EQ(outcome.result, 0);
    ASSERT_TRUE(outcome.file);
    EXPECT_EQ(*outcome.file, expected);
}

// A width or height of 0 is no error: the call answers 0 and the file ends after 54 bytes, with
// both dimensions kept in the header as given.
TEST(GreyBitmapFile, EmptyPictureIsTheTwoHeadersAlone)
{
    // The sizes are 8-bit so that they fit into the expected bytes without narrowing; the message
    // widens them to int, as they would otherwise print as characters.
    for (const auto& [width, height] : {std::pair<std::uint8_t, std::uint8_t>{0, 5}, {5, 0}, {0, 0}}) {
        const Decoding::Outcome outcome = Decoding::Bounded(GreyRecord(2, width, height, 0, {}));
        EXPECT_EQ(outcome.result, 0);
        ASSERT_TRUE(outcome.file);
        const Bytes expected = {'B', 'M', 0, 0, 0,     0, 0, 0, 0,      0, 54, 0, 0, 0,        // file header
                                40,  0,   0, 0, width, 0, 0, 0, height, 0, 0,  0, 1, 0, 24, 0, // size .. bits
                                0,   0,   0, 0, 0,     0, 0, 0, 0,      0, 0,  0, 0, 0, 0,  0,
                                0,   0,   0, 0, 0,     0, 0, 0}; // compression .. important
        EXPECT_EQ(*outcome.file, expected) << int{width} << "x" << int{height};
    }
}

// In type 1 a nibble 1 to 15 is one pixel, 0 0 is a single zero, and 0 n v is n + 3 pixels of v,
// so 0 1 5 gives four. In type 2 the nibbles 0 to 6 step by -3 to +3 from the previous value,
// starting at 0; 7 takes the value from the next two nibbles; 8 to 15 repeat a step of -3 to +4,
// as often as the next nibble plus 3. Values wrap within 0 to 63.
TEST(GreyDecoder, StreamsDecodeToTheirPixels)
{
    struct Case
    {
        std::string name;
        std::uint16_t type;
        std::uint16_t width;
        std::uint16_t height;
        std::int32_t nibbleCount;
        std::vector<std::uint8_t> nibbles;
        std::vector<std::uint8_t> pixels;
    };
    // In "delta absolute then run", 7 4 1 is 0x41 = 65, whose low 6 bits are 1; 14 is a step of 14
    // - 11 = 3, and the 0 after it means three times: 4, 7, 10. The pixels are 6-bit values, so a
    // type 1 nibble of 5 is listed as 20. Type 2 cases leave the nibble count at 0, as that stream
    // ends with the picture.
    const std::vector<Case> cases = {
        {"run of 4", 1, 4, 1, 3, {0, 1, 5}, {20, 20, 20, 20}},
        {"run of 18", 1, 18, 1, 3, {0, 15, 1}, std::vector<std::uint8_t>(18, 4)},
        {"single pixels", 1, 4, 1, 5, {1, 15, 0, 0, 7}, {4, 60, 0, 28}},
        {"run cut at the picture's end", 1, 5, 1, 3, {0, 15, 1}, std::vector<std::uint8_t>(5, 4)},
        {"token finished past the count", 1, 4, 1, 1, {0, 1, 5}, {20, 20, 20, 20}},
        {"count ends before the picture", 1, 4, 1, 2, {1, 2, 3, 4}, {4, 8, 0, 0}},
        {"two rows", 1, 2, 2, 4, {1, 2, 3, 4}, {4, 8, 12, 16}},
        {"delta absolute then run", 2, 4, 1, 0, {7, 4, 1, 14, 0}, {1, 4, 7, 10}},
        {"delta wraps below 0", 2, 2, 1, 0, {4, 0}, {1, 62}},
        {"delta steps", 2, 7, 1, 0, {6, 6, 5, 3, 2, 1, 0}, {3, 6, 8, 8, 7, 5, 2}},
        {"delta run down", 2, 3, 1, 0, {8, 0}, {61, 58, 55}},
        {"delta run cut at the picture's end", 2, 5, 1, 0, {15, 15}, {4, 8, 12, 16, 20}},
        {"delta absolute keeps the low 6 bits", 2, 2, 1, 0, {7, 15, 15, 7, 3, 15}, {63, 63}},
        {"delta two rows", 2, 2, 2, 0, {6, 6, 6, 6}, {3, 6, 9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoding::Outcome outcome =
            Decoding::Bounded(GreyRecord(c.type, c.width, c.height, c.nibbleCount, c.nibbles));
        EXPECT_EQ(outcome.result, 0);
        ASSERT_TRUE(outcome.file);
        EXPECT_EQ(outcome.PixelData(), GreyRows(c.width, c.height, c.pixels));
    }
}

// Both grey types end in 6-bit values that the file holds times four: nibble 15 is 60 and then
// 240, while 7 3 15 is 0x3F = 63 and then 252. So the brightest run-length grey stays below the
// brightest delta grey.
TEST(GreyDecoder, TopValuesBecomeTheirBitmapGreys)
{
    // A run-length 15 is written as 240, a delta 63 as 252.
    const Bytes runLength = Decoding::Bounded(GreyRecord(1, 1, 1, 1, {15})).PixelData();
    EXPECT_EQ(runLength, (Bytes{240, 240, 240, 0}));
    const Bytes delta = Decoding::Bounded(GreyRecord(2, 1, 1, 0, {7, 3, 15})).PixelData();
    EXPECT_EQ(delta, (Bytes{252, 252, 252, 0}));
}

TEST(GreyDecoder, EncodedPicturesRoundTrip)
{
    // The fixed seed makes the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(1993);
    const std::uint16_t width = 37;
    const std::uint16_t height = 23;
    std::vector<std::uint8_t> levels(width * height);
    std::vector<std::uint8_t> values(width * height);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Smooth stretches with the odd jump, so runs, steps and absolute values all occur.
        const bool jump = random() % 9 == 0;
        levels[i] = jump ? random() % 16 : (i == 0 ? 0 : levels[i - 1]);
        // Without a jump the value rises by 0 to 2 and wraps from 63 to 0, which keeps it in range
        // and also tests steps across the wrap. The first pixel has no predecessor and starts at 0
        // unless it jumps.
        values[i] = jump ? random() % 64 : (i == 0 ? 0 : (values[i - 1] + random() % 3) & 63);
    }
    // GreyRows expects 6-bit values and multiplies by 4 itself, so a level of 15 must go in as 60
    // to come out as 240.
    std::vector<std::uint8_t> levelValues(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levelValues[i] = static_cast<std::uint8_t>(levels[i] * 4);
    }

    const Decoding::Outcome runLength = Decoding::Bounded(NorvaleRecords::RunLengthRecord(width, height, levels));
    EXPECT_EQ(runLength.result, 0);
    EXPECT_EQ(runLength.PixelData(), GreyRows(width, height, levelValues));

    const Decoding::Outcome delta = Decoding::Bounded(NorvaleRecords::DeltaRecord(width, height, values));
    EXPECT_EQ(delta.result, 0);
    EXPECT_EQ(delta.PixelData(), GreyRows(width, height, values));
}

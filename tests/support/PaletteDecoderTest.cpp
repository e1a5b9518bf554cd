// The palette picture type: the code stream (bit order, control codes, dictionary limits),
// the palette with its colour factors, and the 8-bit bitmap file.
#include "support/Decoding.h"
#include "support/NorvaleLibrary.h"
#include "support/NorvaleRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>

using NorvaleRecords::Bytes;
using NorvaleRecords::Clear;
using NorvaleRecords::End;
using NorvaleRecords::Widen;
using Codes = std::vector<std::uint32_t>;

namespace {

// A colourCount of -2 means "count the palette's entries". Other values go into the header
// unchanged, including -1, so a test can state a count that is wrong.
Bytes StreamRecord(std::uint16_t width, std::uint16_t height, const Bytes& palette, const Bytes& stream,
                   std::int32_t colourCount = -2)
{
    Bytes data = palette;
    data.insert(data.end(), stream.begin(), stream.end());
    const std::int32_t count = colourCount == -2 ? static_cast<std::int32_t>(palette.size() / 3) : colourCount;
    return NorvaleRecords::Record({.type = 3, .width = width, .height = height, .colourCount = count}, data);
}

Bytes CodeRecord(std::uint16_t width, std::uint16_t height, const Codes& codes)
{
    return StreamRecord(width, height, {}, NorvaleRecords::PackCodes(codes));
}

// What a file's pixel data holds when the decode output the given bytes: those bytes, then
// the zeros of the untouched picture buffer.
Bytes PaddedTo(Bytes output, std::size_t size)
{
    output.resize(size, 0);
    return output;
}

// One byte per pixel, rounded up to a multiple of 4: 3 gives 4, 150 gives 152, 401 gives 404.
std::size_t RowLength(std::size_t width)
{
    return (width + 3) / 4 * 4;
}

class PaletteDecoderTest : public testing::Test
{
protected:
    // The library keeps its factors between calls and is loaded once for the whole process, so a
    // test that changes them would otherwise alter the palettes of later tests.
    void TearDown() override { NorvaleLibrary::Get().SetColourCorrections(1.0f, 1.0f, 1.0f); }
};

} // namespace

// Code 259 is the entry 65 66, made when 66 was read. The stream fills the padded picture buffer
// and not just the visible pixels: its four indices cover the first row of 4, two of them padding,
// and the second row stays 0.
TEST_F(PaletteDecoderTest, HandPackedStreamBecomesTheExactFile)
{
    // clear, 65, 66, 259, end at 9 bits each, every code least significant bit first.
    const Bytes stream = {0x00, 0xC1, 0x10, 0x98, 0x14, 0x08};
    EXPECT_EQ(NorvaleRecords::PackCodes({Clear, 65, 66, 259, End}), stream);
    const Bytes expected = {'B', 'M', 0,  0,  0, 0, 0, 0, 0, 0, 62, 0, 0, 0,       // offset 54 + 2 x 4
                            40,  0,   0,  0,  2, 0, 0, 0, 2, 0, 0,  0, 1, 0, 8, 0, // size, width, height, planes, bits
                            0,   0,   0,  0,  0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                            2,   0,   0,  0,  0, 0, 0, 0,  // .., colours used 2, important 0
                            1,   2,   3,  0,  4, 5, 6, 0,  // palette, blue green red 0
                            65,  66,  65, 66, 0, 0, 0, 0}; // two rows of 4
    const Decoding::Outcome outcome = Decoding::Bounded(StreamRecord(2, 2, {1, 2, 3, 4, 5, 6}, stream));
    EXPECT_EQ(outcome.result, 0);
    ASSERT_TRUE(outcome.file);
    EXPECT_EQ(*outcome.file, expected);
}

// This stream also shows that a widen code may come before the first clear, whereas one straight
// after a clear fails in the malformed cases. The clear returns the width to 9.
TEST_F(PaletteDecoderTest, WidenCodeIsReadFromTheTopBitsOfTwoBytes)
{
    // 80 80: the 9-bit code 257 (bit 0 from the first byte's top bit, bit 8 from the second's);
    // then clear at 10 bits, 65 and end at 9 bits again.
    const Bytes stream = {0x80, 0x80, 0x50, 0x44, 0x08};
    EXPECT_EQ(NorvaleRecords::PackCodes({Widen, Clear, 65, End}), stream);
    const Decoding::Outcome outcome = Decoding::Bounded(StreamRecord(1, 1, {}, stream));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.PixelData(), (Bytes{65, 0, 0, 0}));
}

// A code may be used while it is being defined: it then stands for the previous string plus that
// string's first byte. After 65, code 259 is 65 65; after 7, codes 259 and 260 are two and three
// sevens, six in all. A widen code adds no entry and leaves the previous string in place, so 259
// after 65, widen, 66 is still 65 66. Streams shorter than the 32-byte buffer are no error.
TEST_F(PaletteDecoderTest, CodeStreamsDecodeToTheirIndices)
{
    struct Case
    {
        std::string name;
        Codes codes;
        Bytes output;
    };
    const std::vector<Case> cases = {
        {"entry built from two codes", {Clear, 65, 66, 259, End}, {65, 66, 65, 66}},
        {"code being defined", {Clear, 65, 259, End}, {65, 65, 65}},
        {"chain of codes being defined", {Clear, 7, 259, 260, End}, {7, 7, 7, 7, 7, 7}},
        {"empty stream", {Clear, End}, {}},
        {"end alone", {End}, {}},
        {"clear starts the dictionary afresh", {Clear, 65, 66, Clear, 67, 68, 259, End}, {65, 66, 67, 68, 67, 68}},
        {"widen keeps the previous code", {Clear, 65, Widen, 66, 259, End}, {65, 66, 65, 66}},
        {"three widens", {Clear, 65, Widen, Widen, Widen, 66, 259, End}, {65, 66, 65, 66}},
        {"end after 23 widens, at 32 bits",
         [] {
             // From 9 bits, 23 widens lead to exactly 32, the widest code allowed.
             Codes codes = {Clear, 65};
             codes.insert(codes.end(), 23, Widen);
             codes.push_back(End);
             return codes;
         }(),
         {65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoding::Outcome outcome = Decoding::Bounded(CodeRecord(8, 4, c.codes));
        EXPECT_EQ(outcome.result, 0);
        ASSERT_TRUE(outcome.file);
        EXPECT_EQ(outcome.PixelData(), PaddedTo(c.output, 8 * 4));
    }
}

// Apart from the plain overflow case, each stream breaks a rule about order or range: nothing
// before the first clear but a widen or end, a single-byte code or end straight after a clear, no
// code past the entry now being defined, no width above 32.
TEST_F(PaletteDecoderTest, MalformedStreamsFail)
{
    struct Case
    {
        std::string name;
        Codes codes;
    };
    // The 24th widen is itself still written at 32 bits and would make the next code 33 wide. It
    // must stay last, because PackCodes throws if asked to write a code after it.
    Codes tooWide = {Clear, 65};
    tooWide.insert(tooWide.end(), 24, Widen);
    const std::vector<Case> cases = {
        {"no clear code first", {65, 66, End}},
        {"entry code right after a clear", {Clear, 259, End}},
        {"widen right after a clear", {Clear, Widen, 65, End}},
        {"clear right after a clear", {Clear, Clear, 65, End}},
        {"code far beyond the dictionary, then needed", {Clear, 65, 300, 66, End}},
        {"widen beyond 32 bits", tooWide},
        {"more output than the picture holds", {Clear, 1, 2, 3, 4, 5, End}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decoding::Bounded(CodeRecord(1, 1, c.codes)).result, -1);
    }
    // The picture buffer of a 1 x 1 picture holds exactly 4 indices.
    EXPECT_EQ(Decoding::Bounded(CodeRecord(1, 1, {Clear, 1, 2, 3, 4, End})).result, 0);
}

TEST_F(PaletteDecoderTest, DictionaryHoldsCodesUpTo4095)
{
    // After a clear, every code but the first adds an entry from 259 on; 3838 codes fill the
    // dictionary to 4095 and one more would pass it.
    for (const auto& [literals, result] : {std::pair<std::size_t, int>{3838, 0}, {3839, -1}}) {
        Codes codes = {Clear};
        // Repeating one single-byte code gives a known count of one entry per code after the
        // first, and keeps all codes at 9 bits. The picture's 4000 bytes hold either stream, so
        // the failure at 3839 comes from the dictionary and not from a full buffer.
        codes.insert(codes.end(), literals, 9);
        codes.push_back(End);
        const Decoding::Outcome outcome = Decoding::Bounded(CodeRecord(100, 40, codes));
        EXPECT_EQ(outcome.result, result) << literals << " codes";
        if (result == 0) {
            EXPECT_EQ(outcome.PixelData(), PaddedTo(Bytes(literals, 9), 100 * 40));
        }
    }
}

// Passing the length limit is not a failure: the call answers 0 and the output simply stops. The
// 67 after the tested code would show up in the pixel data if decoding went on.
TEST_F(PaletteDecoderTest, StringsLongerThan2000BytesEndTheStream)
{
    // Each code being defined is one byte longer than the one before: code c stands for
    // c - 257 bytes, so 2258 is the first of 2001 bytes.
    Codes chain = {Clear, 65};
    // Starts at 1 for the literal 65. The codes then add 2 + 3 + ... + 2001 bytes, for a total of
    // 2,003,001.
    std::size_t chainOutput = 1;
    for (std::uint32_t code = 259; code <= 2258; ++code) {
        chain.push_back(code);
        chainOutput += code - 257;
    }
    struct Case
    {
        std::string name;
        std::uint32_t next;
        Bytes tail; // what the next code adds to the output before the stream ends
    };
    // Once the last string has 2001 bytes, a code that would extend it adds nothing, while a
    // single-byte code still writes its own byte before the stream ends.
    const std::vector<Case> cases = {
        {"code being defined", 2259, {}},
        {"single-byte code", 66, {66}},
    };
    // 2000 x 1002 is 2,004,000 bytes, 999 more than the chain writes, so the picture buffer cannot
    // be what stops the output.
    const std::uint16_t width = 2000;
    const std::uint16_t height = 1002;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codes codes = chain;
        codes.insert(codes.end(), {c.next, 67, End});
        // The chain runs past 511, 1023 and 2047, so it needs widen codes before it can be packed.
        const Decoding::Outcome outcome = Decoding::Bounded(CodeRecord(width, height, NorvaleRecords::Widened(codes)));
        EXPECT_EQ(outcome.result, 0);
        Bytes output(chainOutput, 65);
        output.insert(output.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(outcome.PixelData(), PaddedTo(output, RowLength(width) * height));
    }
}

TEST_F(PaletteDecoderTest, ColourFactorsCorrectThePalette)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float red, green, blue;
        Bytes stored;   // blue, green, red per entry
        Bytes expected; // blue, green, red, 0 per entry
    };
    // Factors are given red first, but entries are stored blue first: with 0.5, 1 and 2, an entry
    // of three 100s becomes 200, 100, 50. Products above 255 are held at 255 (200 x 2), fractions
    // are cut off (3 x 0.5 gives 1), and negative or NaN factors give 0.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, 1.0f, {0, 128, 255, 7, 8, 9}, {0, 128, 255, 0, 7, 8, 9, 0}},
        {2.0f, 2.0f, 2.0f, {200, 100, 127, 128, 0, 1}, {255, 200, 254, 0, 255, 0, 2, 0}},
        {0.5f, 1.0f, 2.0f, {100, 100, 100, 3, 7, 3}, {200, 100, 50, 0, 6, 7, 1, 0}},
        {-1.0f, nan, 0.0f, {10, 20, 30}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        NorvaleLibrary::Get().SetColourCorrections(c.red, c.green, c.blue);
        const std::size_t count = c.stored.size() / 3;
        const Decoding::Outcome outcome =
            Decoding::Bounded(StreamRecord(1, 1, c.stored, NorvaleRecords::PackCodes({Clear, End})));
        EXPECT_EQ(outcome.result, 0);
        ASSERT_TRUE(outcome.file);
        // The file's palette follows the 54 header bytes with four bytes per entry, against three
        // in the record.
        const Bytes palette(outcome.file->begin() + 54, outcome.file->begin() + 54 + 4 * count);
        EXPECT_EQ(palette, c.expected);
    }
}

TEST_F(PaletteDecoderTest, ColourFactorsStayUntilChanged)
{
    const Bytes record = StreamRecord(1, 1, {100, 100, 100}, NorvaleRecords::PackCodes({Clear, End}));
    NorvaleLibrary::Get().SetColourCorrections(2.0f, 1.0f, 0.5f);
    // The second decode must give the same colours as the first, which shows that the factors are
    // neither reset by a decode nor applied on top of each other.
    for (int decode = 0; decode < 2; ++decode) {
        const Bytes file = *Decoding::Bounded(record).file;
        EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 58), (Bytes{50, 100, 200, 0}));
    }
}

// Changes one thing at a time: the first magic byte, a count of 257 that has all its palette
// bytes, and a negative count. The full palette of 256 entries then marks the upper limit, with a
// file of 54 + 1024 + 4 = 1082 bytes.
TEST_F(PaletteDecoderTest, RecordsThatCannotHoldAPalettePictureFail)
{
    const Bytes stream = NorvaleRecords::PackCodes({Clear, 1, End});
    Bytes noMagic = StreamRecord(1, 1, {1, 2, 3}, stream);
    noMagic[0] = 0;
    EXPECT_EQ(Decoding::Bounded(noMagic).result, -1);
    EXPECT_EQ(Decoding::Bounded(StreamRecord(1, 1, Bytes(3 * 257, 1), stream, 257)).result, -1);
    EXPECT_EQ(Decoding::Bounded(StreamRecord(1, 1, {}, stream, -1)).result, -1);

    const Decoding::Outcome full = Decoding::Bounded(StreamRecord(1, 1, Bytes(3 * 256, 1), stream));
    EXPECT_EQ(full.result, 0);
    ASSERT_TRUE(full.file);
    EXPECT_EQ(full.file->size(), 54 + 4 * 256 + 4u);
}

TEST_F(PaletteDecoderTest, EncodedPicturesRoundTrip)
{
    struct Case
    {
        std::string name;
        std::uint16_t width;
        std::uint16_t height;
        unsigned levels; // distinct indices
        unsigned runs;   // 1 in runs pixels starts a new colour
    };
    // With runs at 1 the remainder below is always 0, so each index is drawn afresh and strings
    // stay short. With 40 an index mostly repeats its neighbour, which makes long strings.
    const std::vector<Case> cases = {
        {"smooth, long strings", 150, 100, 4, 40},
        {"noisy, many clears", 401, 300, 16, 1},
        {"odd width", 3, 7, 256, 2},
    };
    std::mt19937 random(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rowLength = RowLength(c.width);
        // The padding columns get indices too, because the stream covers whole padded rows and the
        // comparison at the end includes them.
        std::vector<std::uint8_t> indices(rowLength * c.height);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            indices[i] = i == 0 || random() % c.runs == 0 ? random() % c.levels : indices[i - 1];
        }
        Bytes palette;
        for (unsigned i = 0; i < c.levels; ++i) {
            palette.insert(palette.end(), {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
        }
        // PaletteRecord encodes the same indices again and gets the same codes; this copy is there
        // to be counted.
        const Codes codes = NorvaleRecords::EncodePalette(indices);
        // One clear opens the stream, so more than two mean that the dictionary was filled at
        // least twice. Codes up to 4095 need 12 bits, hence at most three widens between clears,
        // and more than six take at least three such stretches.
        if (c.runs == 1) {
            // The stream must really exercise the dictionary's limit and the widen code.
            EXPECT_GT(std::count(codes.begin(), codes.end(), Clear), 2);
            EXPECT_GT(std::count(codes.begin(), codes.end(), Widen), 6);
        }
        const Decoding::Outcome outcome =
            Decoding::Bounded(NorvaleRecords::PaletteRecord(c.width, c.height, palette, indices));
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.PixelData(), indices);
    }
}

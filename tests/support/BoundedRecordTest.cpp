// The length-taking entry points on short, damaged and random records: every read stays
// inside the record, and a record that cannot be decoded gives -1.
#include "support/Decoding.h"
#include "support/NorvaleLibrary.h"
#include "support/NorvaleRecords.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using NorvaleRecords::Bytes;
using NorvaleRecords::Clear;
using NorvaleRecords::End;

namespace {

struct NamedRecord
{
    std::string name;
    Bytes record;
};

std::vector<NamedRecord> SmallRecords()
{
    std::vector<std::uint8_t> levels = {0, 0, 0, 0, 0, 5, 15, 1, 1, 1, 1, 1, 3, 0, 7, 7};
    std::vector<std::uint8_t> values = {0, 1, 2, 3, 4, 40, 41, 41, 41, 63, 0, 2, 4, 6, 8, 10};
    std::vector<std::uint8_t> indices = {1, 1, 1, 1, 2, 2, 3, 1, 1, 1, 2, 2, 3, 0, 0, 0};
    return {
        {"run-length", NorvaleRecords::RunLengthRecord(4, 4, levels)},
        {"delta", NorvaleRecords::DeltaRecord(4, 4, values)},
        {"palette", NorvaleRecords::PaletteRecord(4, 4, {0, 0, 0, 9, 9, 9, 50, 60, 70, 255, 255, 255}, indices)},
        {"palette with a trailing byte",
         [] {
             Bytes record = NorvaleRecords::Record({.type = 3, .width = 2, .height = 1, .colourCount = 1}, {1, 2, 3});
             const Bytes stream = NorvaleRecords::PackCodes({Clear, 1, 2, 259, End});
             record.insert(record.end(), stream.begin(), stream.end());
             record.push_back(0xAA);
             return record;
         }()},
        {"unknown type", NorvaleRecords::Record({.type = 4, .width = 4, .height = 4}, {1, 2, 3})},
    };
}

} // namespace

TEST(BoundedRecord, EveryTruncationFailsOrDecodesTheSamePicture)
{
    for (const NamedRecord& named : SmallRecords()) {
        SCOPED_TRACE(named.name);
        const Decoding::Outcome full = Decoding::Bounded(named.record);
        ASSERT_GE(full.result, 0);
        for (std::size_t length = 0; length < named.record.size(); ++length) {
            SCOPED_TRACE(length);
            const Decoding::Outcome cut = Decoding::Bounded(named.record, length);
            if (length < 18) {
                // Too short to hold the type.
                EXPECT_EQ(cut.result, -1);
            } else if (full.result == 1) {
                EXPECT_EQ(cut.result, 1);
                EXPECT_FALSE(cut.file);
            } else if (length < 30) {
                EXPECT_EQ(cut.result, -1);
            } else if (cut.result != -1) {
                EXPECT_EQ(cut.result, full.result);
                EXPECT_EQ(cut.file, full.file);
            }
        }
    }
}

TEST(BoundedRecord, ShortStreamsFail)
{
    // Each record lacks the last nibble or byte of its stream.
    const std::vector<NamedRecord> cases = {
        {"run-length run without its value",
         NorvaleRecords::Record({.type = 1, .width = 5, .height = 1, .nibbleCount = 3}, {0x20})},
        {"delta absolute without its low half", NorvaleRecords::Record({.type = 2, .width = 1, .height = 1}, {0x73})},
        {"delta ends before the picture", NorvaleRecords::Record({.type = 2, .width = 3, .height = 1}, {0x33})},
        {"palette cut inside the palette",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1, .colourCount = 2}, {1, 2, 3, 4, 5})},
        {"palette stream without its end code",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1}, NorvaleRecords::PackCodes({Clear, 1}))},
    };
    for (const NamedRecord& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decoding::Bounded(c.record).result, -1);
    }
}

TEST(BoundedRecord, StreamsStopAtTheLastPixel)
{
    // The nibble count claims far more than the record holds, but the picture is full first,
    // and what follows is never read.
    const Bytes record =
        NorvaleRecords::Record({.type = 1, .width = 5, .height = 1, .nibbleCount = 1000}, {0xF0, 0x01});
    const Decoding::Outcome outcome = Decoding::Bounded(record);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.PixelData(), (Bytes{16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 0}));
}

TEST(BoundedRecord, RandomRecordsNeverOverrun)
{
    // Run under a sanitizer this shows every read and write within its buffer; here it shows
    // that every answer is one of the three and every written file is complete.
    std::mt19937 random(20240601);
    for (int i = 0; i < 3000; ++i) {
        const auto type = static_cast<std::uint16_t>(1 + random() % 3);
        const auto width = static_cast<std::uint16_t>(random() % 12);
        const auto height = static_cast<std::uint16_t>(random() % 12);
        const auto colourCount = static_cast<std::int32_t>(random() % 4);
        Bytes data(random() % 80);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        if (type == 3 && random() % 2 == 0 && data.size() >= 3u * colourCount + 2) {
            // Start most palette streams with a clear code so decoding gets somewhere.
            data[3 * colourCount] = 0x00;
            data[3 * colourCount + 1] |= 0x80;
        }
        const Bytes record = NorvaleRecords::Record({.type = type,
                                                     .width = width,
                                                     .height = height,
                                                     .nibbleCount = static_cast<std::int32_t>(random() % 200) - 20,
                                                     .colourCount = colourCount},
                                                    data);
        const Decoding::Outcome outcome = Decoding::Bounded(record);
        ASSERT_TRUE(outcome.result == 0 || outcome.result == -1) << "record " << i;
        if (outcome.result == 0) {
            const std::size_t rows = type == 3 ? (width + 3u) / 4 * 4 : (3u * width + 3) / 4 * 4;
            const std::size_t palette = type == 3 ? 4u * colourCount : 0;
            ASSERT_TRUE(outcome.file);
            EXPECT_EQ(outcome.file->size(), 54 + palette + rows * height) << "record " << i;
        }
    }
}

TEST(BoundedRecord, MissingArgumentsFail)
{
    const Bytes record = NorvaleRecords::DeltaRecord(1, 1, {5});
    TempFolder folder;
    const std::string file = (folder.Path() / "picture.bmp").string();
    const NorvaleLibrary& library = NorvaleLibrary::Get();
    EXPECT_EQ(library.DecompressImageToLen(nullptr, 100, file.c_str()), -1);
    EXPECT_EQ(library.DecompressImageToLen(record.data(), record.size(), nullptr), -1);
    EXPECT_EQ(library.DecompressImageTo(nullptr, file.c_str()), -1);
    EXPECT_EQ(library.DecompressImageLen(nullptr, 0), -1);
}

TEST(BoundedRecord, RefusesPicturesTooLargeToDecode)
{
    // The fuzzer's find: a header declaring 65535 x 46335 pixels made the decoder ask for 3 GB.
    // Pictures above 64 megapixels, and delta pictures with more pixels than 18 per stream byte
    // (the most a run token gives), fail before any memory is taken or file created.
    const std::vector<NamedRecord> refused = {
        {"delta 65535 x 46335", NorvaleRecords::Record({.type = 2, .width = 65535, .height = 46335}, Bytes(80, 0x43))},
        {"run-length 65535 x 65535 without a stream",
         NorvaleRecords::Record({.type = 1, .width = 65535, .height = 65535}, {})},
        {"palette 65535 x 65535",
         NorvaleRecords::Record({.type = 3, .width = 65535, .height = 65535}, NorvaleRecords::PackCodes({Clear, End}))},
        {"one row past 64 megapixels", NorvaleRecords::Record({.type = 1, .width = 8192, .height = 8193}, {})},
    };
    for (const NamedRecord& c : refused) {
        SCOPED_TRACE(c.name);
        const Decoding::Outcome outcome = Decoding::Bounded(c.record);
        EXPECT_EQ(outcome.result, -1);
        EXPECT_FALSE(outcome.file);
        // The bound needs no length: the entry without one refuses them too.
        EXPECT_EQ(Decoding::Unbounded(c.record).result, -1);
    }
    const Decoding::Outcome overlong =
        Decoding::Bounded(NorvaleRecords::Record({.type = 2, .width = 19, .height = 1}, {0xBF}));
    EXPECT_EQ(overlong.result, -1);
    EXPECT_FALSE(overlong.file);

    // A run token of 18 pixels in one byte, and a picture of exactly 64 megapixels, decode.
    const Decoding::Outcome run =
        Decoding::Bounded(NorvaleRecords::Record({.type = 2, .width = 18, .height = 1}, {0xBF}));
    EXPECT_EQ(run.result, 0);
    const Decoding::Outcome largest = Decoding::Bounded(
        NorvaleRecords::Record({.type = 3, .width = 8192, .height = 8192}, NorvaleRecords::PackCodes({Clear, End})));
    EXPECT_EQ(largest.result, 0);
    ASSERT_TRUE(largest.file);
    EXPECT_EQ(largest.file->size(), 54u + 8192u * 8192u);
}

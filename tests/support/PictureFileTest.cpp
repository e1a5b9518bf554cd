// What a decode leaves at its file name: after a failure the picture already there stays as it
// was, with no temporary file beside it; a device or pipe is written, never replaced. Records
// that contradict themselves fail.
#include "support/Decoding.h"
#include "support/NorvaleLibrary.h"
#include "support/NorvaleRecords.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using NorvaleRecords::Bytes;
using NorvaleRecords::Clear;
using NorvaleRecords::End;

namespace {

int DecodeTo(const Bytes& record, const std::filesystem::path& file)
{
    return NorvaleLibrary::Get().DecompressImageToLen(record.data(), record.size(), file.c_str());
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    return files;
}

// A good picture at folder/picture.bmp, as the image control leaves it between two records.
struct PictureInPlace
{
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "picture.bmp";
    Bytes bytes;

    PictureInPlace()
    {
        if (DecodeTo(NorvaleRecords::DeltaRecord(3, 2, {1, 2, 3, 40, 50, 60}), file) != 0)
            throw std::runtime_error("the good picture did not decode");
        bytes = *Decoding::ReadFile(file);
    }
};

} // namespace

TEST(PictureFile, LeavesThePictureAlreadyAtTheFileName)
{
    struct Failing
    {
        std::string name;
        Bytes record;
        int result;
    };
    // Each of these fails once its file would have been begun: the decode runs out of stream or
    // overruns the picture, or the record lacks what its type needs.
    const std::vector<Failing> failing = {
        {"delta stream ends before the picture", NorvaleRecords::Record({.type = 2, .width = 3, .height = 1}, {0x33}),
         -1},
        {"run-length run without its value",
         NorvaleRecords::Record({.type = 1, .width = 5, .height = 1, .nibbleCount = 3}, {0x20}), -1},
        {"palette stream without its end code",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1}, NorvaleRecords::PackCodes({Clear, 1})), -1},
        {"palette code far beyond the dictionary",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1},
                                NorvaleRecords::PackCodes({Clear, 65, 300, 66, End})),
         -1},
        {"palette output beyond the picture",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1},
                                NorvaleRecords::PackCodes({Clear, 1, 2, 3, 4, 5, End})),
         -1},
        {"more than 256 colours",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1, .colourCount = 257}, Bytes(3 * 257 + 4, 0)), -1},
        {"palette without the magic",
         NorvaleRecords::Record({.type = 3, .width = 1, .height = 1, .magic = 0},
                                NorvaleRecords::PackCodes({Clear, End})),
         -1},
        {"negative nibble count",
         NorvaleRecords::Record({.type = 1, .width = 2, .height = 1, .nibbleCount = -1}, {0x21}), -1},
        {"unknown type", NorvaleRecords::Record({.type = 4, .width = 2, .height = 1}, {}), 1},
    };
    for (const Failing& c : failing) {
        SCOPED_TRACE(c.name);
        PictureInPlace earlier;
        EXPECT_EQ(DecodeTo(c.record, earlier.file), c.result);
        EXPECT_EQ(Decoding::ReadFile(earlier.file), earlier.bytes);
        EXPECT_EQ(FilesIn(earlier.folder.Path()), std::vector<std::filesystem::path>{"picture.bmp"});
    }
}

TEST(PictureFile, ASuccessfulDecodeReplacesThePicture)
{
    PictureInPlace earlier;
    const Bytes record = NorvaleRecords::RunLengthRecord(2, 2, {15, 1, 2, 3});
    const Bytes expected = *Decoding::Bounded(record).file;
    ASSERT_NE(expected, earlier.bytes);
    EXPECT_EQ(DecodeTo(record, earlier.file), 0);
    EXPECT_EQ(Decoding::ReadFile(earlier.file), expected);
    EXPECT_EQ(FilesIn(earlier.folder.Path()), std::vector<std::filesystem::path>{"picture.bmp"});
}

TEST(PictureFile, ANewPictureTakesItsModeFromTheUmask)
{
    // As for a file created at its final name: the temporary file is not kept private.
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "picture.bmp";
    const mode_t previousMask = umask(027);
    const int result = DecodeTo(NorvaleRecords::DeltaRecord(1, 1, {5}), file);
    umask(previousMask);
    EXPECT_EQ(result, 0);
    struct stat status = {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(PictureFile, AFolderAtTheFileNameFailsAndStaysEmpty)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "picture.bmp";
    std::filesystem::create_directory(file);
    EXPECT_EQ(DecodeTo(NorvaleRecords::DeltaRecord(1, 1, {5}), file), -1);
    EXPECT_TRUE(std::filesystem::is_empty(file));
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{"picture.bmp"});
}

TEST(PictureFile, APipeAtTheFileNameIsWrittenAndStaysAPipe)
{
    // As /dev/null is for the fuzzer: renaming a file over it would replace the device.
    TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "picture.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Bytes record = NorvaleRecords::DeltaRecord(2, 1, {3, 6});
    const Bytes expected = *Decoding::Bounded(record).file;

    EXPECT_EQ(DecodeTo(record, pipe), 0);
    Bytes received(expected.size() + 16);
    const ssize_t count = read(reader, received.data(), received.size());
    close(reader);
    received.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{"picture.bmp"});
}

TEST(PictureFile, ANegativeNibbleCountIsNoPicture)
{
    // A stream of fewer than no nibbles contradicts every picture, even an empty one; a count of
    // zero is a stream that reaches no pixel, and decodes.
    struct Case
    {
        std::int32_t nibbleCount;
        std::uint16_t width;
        std::uint16_t height;
        int result;
    };
    const Case cases[] = {
        {-1, 2, 1, -1}, {INT_MIN, 2, 1, -1}, {-20, 0, 0, -1}, {0, 2, 1, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nibbleCount << " nibbles, " << c.width << " x " << c.height);
        const Bytes record = NorvaleRecords::Record(
            {.type = 1, .width = c.width, .height = c.height, .nibbleCount = c.nibbleCount}, {0x21});
        const Decoding::Outcome bounded = Decoding::Bounded(record);
        EXPECT_EQ(bounded.result, c.result);
        EXPECT_EQ(bounded.file.has_value(), c.result == 0);
        EXPECT_EQ(Decoding::Unbounded(record).result, c.result);
    }
}

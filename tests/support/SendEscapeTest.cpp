// The printer escape: the block it builds and its hand-over to the installed sink.
#include "support/NorvaleLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Block = std::vector<std::uint8_t>;

// Plays the printer behind the sink: it keeps a copy of each block handed over, and answer is what
// the sink reports back.
struct Printer
{
    std::vector<Block> blocks;
    int answer = 1;
};

int Capture(void* printerContext, const unsigned char* block, std::size_t size)
{
    // The context given to SendEscape comes back here unchanged, which is how a block reaches the
    // Printer of the test that sent it.
    auto* printer = static_cast<Printer*>(printerContext);
    printer->blocks.emplace_back(block, block + size);
    return printer->answer;
}

class SendEscapeTest : public testing::Test
{
protected:
    void SetUp() override { NorvaleLibrary::Get().SetEscapeSink(&Capture); }
    // The sink is set on the shared library object, so it is taken out again after each test.
    void TearDown() override { NorvaleLibrary::Get().SetEscapeSink(nullptr); }
};

Block Expected(std::uint8_t low, std::uint8_t high, const std::string& text)
{
    // Two count bytes, the text and one NUL make size + 3; the zero fill supplies the NUL.
    Block block(text.size() + 3, 0);
    block[0] = low;
    block[1] = high;
    std::copy(text.begin(), text.end(), block.begin() + 2);
    return block;
}

} // namespace

TEST_F(SendEscapeTest, BlockHoldsCountTextAndNul)
{
    // 497 characters is the longest text that fits: 2 + 497 + 1 = 500 bytes. The count 497 is
    // 0x01F1, stored low byte first as F1 01.
    const std::string text497(497, 'x');
    std::string text600(600, 'y');
    // Index 496 is the last character kept of the 600, so a cut one place too early would lose the
    // 'z'.
    text600[496] = 'z';
    struct Case
    {
        std::string text;
        Block block;
    };
    const std::vector<Case> cases = {
        {"ABCDE", {0x05, 0x00, 'A', 'B', 'C', 'D', 'E', 0x00}},
        {"", {0x00, 0x00, 0x00}},
        {text497, Expected(0xF1, 0x01, text497)},
        {text600, Expected(0xF1, 0x01, text600.substr(0, 497))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        Printer printer;
        EXPECT_EQ(NorvaleLibrary::Get().SendEscape(&printer, c.text.c_str()), 1);
        ASSERT_EQ(printer.blocks.size(), 1u);
        EXPECT_EQ(printer.blocks[0], c.block);
        EXPECT_LE(printer.blocks[0].size(), 500u);
    }
}

TEST_F(SendEscapeTest, ResultIsThePrinters)
{
    Printer printer;
    printer.answer = -7;
    EXPECT_EQ(NorvaleLibrary::Get().SendEscape(&printer, "PJL"), -7);

    // Null text gives -1 without reaching the sink, so the block count stays at 1.
    EXPECT_EQ(NorvaleLibrary::Get().SendEscape(&printer, nullptr), -1);
    EXPECT_EQ(printer.blocks.size(), 1u);

    // With no sink installed the result is 0, whatever the printer would have answered.
    NorvaleLibrary::Get().SetEscapeSink(nullptr);
    EXPECT_EQ(NorvaleLibrary::Get().SendEscape(&printer, "PJL"), 0);
    EXPECT_EQ(printer.blocks.size(), 1u);
}

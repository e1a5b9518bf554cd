/*
 * Frames text as a counted block and passes it to one sink shared by the whole process; until
 * SetSink installs one, Send builds nothing.
 */
#include "support/PrinterEscape.h"

#include <cstring>

namespace PrinterEscape {

namespace {

NorvaleEscapeSink installedSink = nullptr;

} // namespace

std::vector<std::uint8_t> BuildBlock(const char* text)
{
    const std::size_t length = strnlen(text, MaxTextLength);
    std::vector<std::uint8_t> block;
    block.reserve(length + 3);
    // Low byte first: a 300-byte text (0x012C) stores 0x2C, then 0x01.
    block.push_back(static_cast<std::uint8_t>(length));
    block.push_back(static_cast<std::uint8_t>(length >> 8));
    block.insert(block.end(), text, text + length);
    block.push_back(0);
    return block;
}

void SetSink(NorvaleEscapeSink sink)
{
    installedSink = sink;
}

int Send(void* printerContext, const char* text)
{
    if (text == nullptr) {
        return -1;
    }
    if (installedSink == nullptr) {
        return 0;
    }
    const std::vector<std::uint8_t> block = BuildBlock(text);
    // The block is freed on return, so a sink must copy whatever it keeps.
    return installedSink(printerContext, block.data(), block.size());
}

} // namespace PrinterEscape
